// One frame of the About window (its picture and the credits turning on their arc) against
// drawing the picture alone: the ratio is what the moving credits add to each frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <fstream>

#include "BenchHome.h"
#include "RatioReporter.h"
#include "app/frmAbout.h"

namespace {

// Sixty credit lines are written and the file closed, so its bytes are on disk before the About
// window is made from this state and a flat picture.
struct AboutFixture {
  AboutFixture() {
    std::ofstream credits(home.state.appDir + "Credits.txt", std::ios::binary);
    for (int line = 0; line < 60; ++line) credits << "Credit line number " << line << "\r\n";
    credits.close();
    QImage picture(zd::kAboutSize, QImage::Format_RGB32);
    picture.fill(QColor(0x10, 0x18, 0x28));
    about = std::make_unique<zd::frmAbout>(home.state, picture);
    target = QImage(zd::kAboutSize, QImage::Format_ARGB32_Premultiplied);
  }
  // Declared first, so the program folder exists before the window is made and is removed only
  // after the window is destroyed.
  zd::bench::BenchHome home{"credits"};
  std::unique_ptr<zd::frmAbout> about;
  QImage target;
};

// Set in main once the QApplication exists, which the window needs, and cleared before main
// returns.
AboutFixture* fixture = nullptr;

void BM_PicturePaint(benchmark::State& state) {
  for (auto _ : state) {
    QPainter painter(&fixture->target);
    fixture->about->PaintPicture(painter);
  }
}

void BM_CreditsFrame(benchmark::State& state) {
  for (auto _ : state) {
    QPainter painter(&fixture->target);
    fixture->about->PaintFrame(painter);
  }
}

BENCHMARK(BM_PicturePaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreditsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before the QApplication is made, so the bench runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InitializeForRatios(&argc, argv);
  AboutFixture made;
  fixture = &made;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double picture = reporter.times["BM_PicturePaint"];
  const double frame = reporter.times["BM_CreditsFrame"];
  // The ratio is printed only when both benches reported a positive time.
  if (picture > 0 && frame > 0)
    std::printf(
        "a credits frame of the About window: %.2fx the time of drawing its picture alone\n",
        frame / picture);
  benchmark::Shutdown();
  fixture = nullptr;
  return 0;
}
