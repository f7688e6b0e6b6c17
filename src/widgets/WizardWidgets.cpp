/*
 * Builds and colours the widgets both wizard windows share. Free functions make labels, line
 * boxes, pages, the summary box and "Pick..." buttons with fixed object names, and
 * DressWizardButton colours a cGlCb from the colour under it. WizardIconPanel lays out the icon
 * chooser over a WizardIcons it only refers to. Each control change calls into WizardIcons first
 * and then ShowIcons, which reads everything back, so the model alone decides what shows. The step
 * rail functions place, mark and colour a column of labels.
 */
#include "widgets/WizardWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"
#include "widgets/modVisual.h"
#include "widgets/modWizardLayout.h"

namespace zd {

namespace {

// Preview sizes in pixels, matching the 40 x 40 and 20 x 20 icons that PickIcon accepts.
constexpr int kLargePreview = 40;
constexpr int kSmallPreview = 20;

// The skin's accent at a lightness that reads on `under`.
QColor ReadableAccent(const QColor& accent, const QColor& under) {
  // Qt reports hue -1 for a grey, so greys fall back to hue 0.55. Saturation is raised to at least
  // 0.6. Lightness is 0.38 on light colours and 0.74 on dark ones: a grey accent on white becomes
  // hue 0.55, saturation 0.6, lightness 0.38.
  return QColor::fromHslF(accent.hslHueF() < 0 ? 0.55f : accent.hslHueF(),
                          std::max(0.6f, accent.hslSaturationF()),
                          IsLightColour(under) ? 0.38f : 0.74f);
}

QLabel* MakePreview(const char* name, int size) {
  auto* preview = new QLabel;
  preview->setObjectName(name);
  // Six extra pixels leave room for the box frame around the picture.
  preview->setFixedSize(size + 6, size + 6);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::Box);
  return preview;
}

}  // namespace

QString WizardText(const std::string& text) { return QString::fromStdString(text); }

cGlCb* MakeWizardButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new cGlCb(parent);
  button->setObjectName(name);
  button->SetCaption(caption);
  button->setFocusPolicy(Qt::StrongFocus);
  button->SetUseUnderlineOnFocus(false);
  return button;
}

void DressWizardButton(cGlCb& button, const QColor& under, const QColor& accent) {
  const bool light = IsLightColour(under);
  // A light colour is darkened slightly (darker(108)) and a dark one clearly lightened
  // (lighter(170)). The hover colour is then worked out against this face rather than `under`, so
  // it reads on the button itself.
  const QColor face = light ? under.darker(108) : under.lighter(170);
  button.SetColourBackColour(ValueFromColour(face));
  button.SetColourTextStdColour(ValueFromColour(light ? QColor("#1b2333") : QColor("#f2f6ff")));
  button.SetColourTextOverColour(ValueFromColour(ReadableAccent(accent, face)));
  button.SetColourHighlight(ValueFromColour(face.lighter(light ? 104 : 150)));
  button.SetColourLowLight(ValueFromColour(face.darker(light ? 125 : 140)));
  button.ForceRedraw();
}

QLabel* MakeWizardText(const QString& text, const char* name) {
  auto* label = new QLabel(text);
  if (name) label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

QLabel* MakeWizardHeading(const QString& text) {
  QLabel* label = MakeWizardText(text);
  QFont font = label->font();
  font.setBold(true);
  // Headings are 1.5 points larger than the label's own font.
  font.setPointSizeF(font.pointSizeF() + 1.5);
  label->setFont(font);
  return label;
}

QLineEdit* MakeWizardBox(const char* name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  return box;
}

QWidget* MakeWizardPage(QLayout* layout) {
  auto* page = new QWidget;
  page->setLayout(layout);
  // Zero margins let the page's content line up with the page stack around it.
  layout->setContentsMargins(0, 0, 0, 0);
  return page;
}

QWidget* MakeWizardFilledPage(QWidget* top, QWidget* filling) {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(8);
  layout->addWidget(top);
  // Stretch 1 gives `filling` all height that `top` does not need.
  layout->addWidget(filling, 1);
  return MakeWizardPage(layout);
}

QPlainTextEdit* MakeWizardSummaryBox() {
  auto* box = new QPlainTextEdit;
  box->setObjectName("txtSummary");
  box->setReadOnly(true);
  // Each summary line stays on one line and scrolls sideways instead of wrapping.
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  return box;
}

bool ReadPictureSize(const std::string& path, int& width, int& height) {
  // A file Qt cannot read gives a null image, whose width and height are 0, and false. The
  // signature matches PictureSizeReader, so the function can be handed to WizardIcons.
  const QImage picture(WizardText(path));
  width = picture.width();
  height = picture.height();
  return !picture.isNull();
}

WizardIconPanel::WizardIconPanel(WizardIcons& icons, const WizardIconNames& names,
                                 std::string appDir, std::string fallbackFolder,
                                 QWidget* buttonParent)
    : icons_(icons), appDir_(std::move(appDir)), fallbackFolder_(std::move(fallbackFolder)) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setVerticalSpacing(8);
  layout->setHorizontalSpacing(10);
  optFromFile_ = new QRadioButton("Select from file");
  optFromFile_->setObjectName(names.fromFile);
  optFromResource_ = new QRadioButton("Select from resource");
  optFromResource_->setObjectName(names.fromResource);
  (icons_.FromResource() ? optFromResource_ : optFromFile_)->setChecked(true);
  imgLargeIcon_ = MakePreview(names.largePreview, kLargePreview);
  imgSmallIcon_ = MakePreview(names.smallPreview, kSmallPreview);
  pickLarge_ = MakeWizardButton(buttonParent, names.pickLarge, "Pick...");
  pickSmall_ = MakeWizardButton(buttonParent, names.pickSmall, "Pick...");
  for (cGlCb* button : {pickLarge_, pickSmall_}) button->setFixedSize(76, 24);
  lblResource_ = MakeWizardText("Resource number:", names.resourceLabel);
  lblResource_->setWordWrap(false);
  lblResourceNumber_ = MakeWizardText("", names.resourceNumber);
  lblResourceNumber_->setMinimumWidth(30);
  vscrResource_ = new QScrollBar(Qt::Vertical);
  vscrResource_->setObjectName(names.resourceScrollBar);
  // The scroll range is exactly the built-in pictures, so each value is a valid resource number.
  vscrResource_->setRange(kWizardFirstPicture, kWizardLastPicture);
  vscrResource_->setPageStep(4);
  vscrResource_->setFixedHeight(64);

  auto* options = new QHBoxLayout;
  options->addWidget(optFromFile_);
  options->addWidget(optFromResource_);
  options->addStretch(1);
  auto* resource = new QHBoxLayout;
  resource->addWidget(lblResource_);
  resource->addWidget(lblResourceNumber_);
  resource->addWidget(vscrResource_);
  resource->addStretch(1);
  layout->addLayout(options, 0, 0, 1, 3);
  layout->addWidget(MakeWizardText("Large Icon:"), 1, 0);
  layout->addWidget(imgLargeIcon_, 1, 1);
  layout->addWidget(pickLarge_, 1, 2, Qt::AlignLeft);
  layout->addWidget(MakeWizardText("Small Icon:"), 2, 0);
  layout->addWidget(imgSmallIcon_, 2, 1, Qt::AlignHCenter);
  layout->addWidget(pickSmall_, 2, 2, Qt::AlignLeft);
  layout->addLayout(resource, 3, 0, 1, 3);
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(4, 1);
  // Only the resource option is watched. Choosing "Select from file" unchecks it, which arrives
  // here as false.
  connect(optFromResource_, &QRadioButton::toggled, this, [this](bool chosen) {
    icons_.SetFromResource(chosen);
    ShowIcons();
  });
  // valueChanged also fires on setValue, which is why ShowIcons blocks it.
  connect(vscrResource_, &QScrollBar::valueChanged, this, [this](int number) {
    icons_.SetResourceNumber(number);
    ShowIcons();
  });
  // The previews are redrawn only when PickIcon reports a change; a refused picture leaves them as
  // they were.
  connect(pickLarge_, &cGlCb::Click, this, [this] {
    if (icons_.PickIcon(true)) ShowIcons();
  });
  connect(pickSmall_, &cGlCb::Click, this, [this] {
    if (icons_.PickIcon(false)) ShowIcons();
  });
  ShowIcons();
}

void WizardIconPanel::ShowIcons() {
  const bool resource = icons_.FromResource();
  // In file mode only the "Pick..." buttons show; in resource mode only the number and its scroll
  // bar.
  pickLarge_->setVisible(!resource);
  pickSmall_->setVisible(!resource);
  lblResource_->setVisible(resource);
  lblResourceNumber_->setVisible(resource);
  vscrResource_->setVisible(resource);
  {
    // Without the blocker, writing the number back would call SetResourceNumber again. In file
    // mode that would overwrite picked file paths with an "n" reference.
    QSignalBlocker quiet(vscrResource_);
    vscrResource_->setValue(icons_.ResourceNumber());
  }
  lblResourceNumber_->setText(WizardText(icons_.ResourceNumberText()));
  auto show = [this](QLabel& preview, const WizardIcon& icon, int size) {
    QPixmap picture;
    if (icon.builtIn > 0) {
      // Built-in 107 gives "Icons/107.png". The folder is joined without a separator, so it must
      // end with one.
      const std::string name = "Icons/" + std::to_string(icon.builtIn) + ".png";
      // The fallback folder is tried only when the first load failed, and an empty folder is
      // skipped.
      for (const std::string& folder : {appDir_, fallbackFolder_})
        if (picture.isNull() && !folder.empty()) picture.load(WizardText(folder + name));
    } else if (!icon.file.empty()) {
      picture.load(WizardText(icon.file));
    }
    // A picture that failed to load clears the preview. Otherwise it is scaled to fit the square
    // without changing its proportions.
    preview.setPixmap(picture.isNull() ? QPixmap()
                                       : picture.scaled(size, size, Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation));
  };
  show(*imgLargeIcon_, icons_.LargeIcon(), kLargePreview);
  show(*imgSmallIcon_, icons_.SmallIcon(), kSmallPreview);
}

void WizardIconPanel::ApplyColours(const QColor& well, const QColor& text, const QColor& accent) {
  // The option marks are filled a shade off the well, so that they show on it.
  for (QWidget* mark : std::initializer_list<QWidget*>{optFromFile_, optFromResource_}) {
    QPalette markColours = mark->palette();
    markColours.setColor(QPalette::Base, MixColours(well, text, 0.16));
    markColours.setColor(QPalette::Text, text);
    markColours.setColor(QPalette::WindowText, text);
    mark->setPalette(markColours);
  }
  // The buttons are dressed on the well's colour, since the well is what lies behind them.
  for (cGlCb* button : {pickLarge_, pickSmall_}) DressWizardButton(*button, well, accent);
}

QList<QLabel*> MakeWizardSteps(QWidget* parent, const char* const* names, int count) {
  QList<QLabel*> steps;
  for (int index = 0; index < count; ++index) {
    // Steps are placed by geometry, not a layout, each one kWizardStepPitch below the one before:
    // step 2 sits two pitches below kWizardFirstStep.
    auto* step = new QLabel(names[index], parent);
    step->setObjectName(QString("lblStep%1").arg(index));
    step->setGeometry(kWizardFirstStep.translated(0, index * kWizardStepPitch));
    steps.append(step);
  }
  return steps;
}

void MarkWizardStep(const QList<QLabel*>& steps, int current) {
  for (int index = 0; index < steps.size(); ++index) {
    QFont font = steps[index]->font();
    // With current 2, step 2 is bold, steps 0 to 2 are enabled and later steps are disabled. A
    // current of -1 enables none.
    font.setBold(index == current);
    steps[index]->setFont(font);
    steps[index]->setEnabled(index <= current);
  }
}

void ColourWizardSteps(const QList<QLabel*>& steps, const QColor& rail) {
  const QColor stepText = TextColourOn(rail);
  for (QLabel* step : steps) {
    QPalette stepColours = step->palette();
    stepColours.setColor(QPalette::WindowText, stepText);
    // The disabled colour is what the steps ahead show, as MarkWizardStep disables them.
    stepColours.setColor(QPalette::Disabled, QPalette::WindowText,
                         MixColours(rail, stepText, 0.45));
    step->setPalette(stepColours);
  }
}

}  // namespace zd
