#include "launch/modCommandLine.h"

#include <cstring>

#include "shell/modTextCase.h"

namespace zd {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Collects the words; a word exists once a character or a quote has started it, so that an
// empty pair of quotes is kept while an unquoted token with an empty value is not.
class WordCollector {
 public:
  void Add(std::string_view text) {
    word_ += text;
    if (!text.empty()) started_ = true;
  }
  void MarkQuoted() { started_ = true; }
  void EndWord() {
    if (started_) words_.push_back(std::move(word_));
    word_.clear();
    started_ = false;
  }
  std::vector<std::string> Finish() {
    EndWord();
    return std::move(words_);
  }

 private:
  std::vector<std::string> words_;
  std::string word_;
  bool started_ = false;
};

// The token whose name starts `text`; the longest one when names overlap.
const CommandToken* TokenAt(std::string_view text, const std::vector<CommandToken>& tokens) {
  const CommandToken* found = nullptr;
  for (const CommandToken& token : tokens)
    if (!token.name.empty() && StartsWithNoCase(text, token.name) &&
        (found == nullptr || token.name.size() > found->name.size()))
      found = &token;
  return found;
}

// Reads `text` into the collector. Its quotes open and close within it: an unmatched one runs
// to its end, never into the text around it.
void SplitInto(WordCollector& words, std::string_view text,
               const std::vector<CommandToken>& tokens) {
  bool quoted = false;
  size_t at = 0;
  while (at < text.size()) {
    char c = text[at];
    if (c == '"') {
      quoted = !quoted;
      words.MarkQuoted();
      ++at;
    } else if (IsBlank(c) && !quoted) {
      words.EndWord();
      ++at;
    } else if (const CommandToken* token = TokenAt(text.substr(at), tokens)) {
      if (token->splitsIntoWords && !quoted)
        SplitInto(words, token->value, {});
      else
        words.Add(token->value);
      at += token->name.size();
    } else {
      words.Add(text.substr(at, 1));
      ++at;
    }
  }
}

// Characters a POSIX shell reads as themselves anywhere in a word. Bytes from 0x80 up (UTF-8
// and stray bytes alike) are left bare too.
bool ReadsAsItself(unsigned char c) {
  if (c >= 0x80) return true;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr("%+,-./:=@_", c) != nullptr;
}

std::string QuotedWhenNeeded(const std::string& word) {
  bool bare = !word.empty();
  for (unsigned char c : word) bare = bare && ReadsAsItself(c);
  if (bare) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::vector<std::string> BuildArguments(std::string_view parameterTemplate,
                                        const std::vector<CommandToken>& tokens) {
  WordCollector words;
  SplitInto(words, parameterTemplate, tokens);
  return words.Finish();
}

bool TemplateNamesToken(std::string_view parameterTemplate, std::string_view name) {
  return FindNoCase(parameterTemplate, name) != std::string_view::npos;
}

std::string DescribeCommand(const std::string& program, const std::vector<std::string>& arguments) {
  std::string text = QuotedWhenNeeded(program);
  for (const std::string& argument : arguments) text += " " + QuotedWhenNeeded(argument);
  return text;
}

}  // namespace zd
