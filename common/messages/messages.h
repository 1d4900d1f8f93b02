// Message boxes: a text, a title and the platform's style code (16 critical with OK,
// 48 exclamation with OK, 54 exclamation with Cancel, Try Again and Continue). A message never
// blocks the program: it is shown and the program goes on serving its ports, timers and links.
// The optional answer handler learns which button the operator pressed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

namespace style {
inline constexpr int critical = 16;
inline constexpr int exclamation = 48;
inline constexpr int exclamationCancelTryContinue = 54;
inline constexpr int information = 64;
}  // namespace style

// The buttons, with the values the platform gives them.
enum class Answer { Ok = 1, Cancel = 2, TryAgain = 10, Continue = 11 };

class Messages {
  public:
    virtual ~Messages() = default;
    virtual void show(const std::string& text, const std::string& title, int style,
                      std::function<void(Answer)> onAnswer = {}) = 0;
    // A short sound, as for a refused action.
    virtual void beep() {}
    // A line for the program's log only (what happened without asking the operator anything).
    virtual void log(const std::string& text) { (void)text; }
};

// Keeps every message for a test to read; answers with the preset answer, if any.
class RecordingMessages : public Messages {
  public:
    struct Shown {
        std::string text;
        std::string title;
        int style;
    };
    void show(const std::string& text, const std::string& title, int style,
              std::function<void(Answer)> onAnswer = {}) override {
        shown.push_back({text, title, style});
        if (onAnswer && answer)
            onAnswer(*answer);
    }
    void beep() override { ++beeps; }
    void log(const std::string& text) override { logged.push_back(text); }
    std::vector<Shown> shown;
    std::vector<std::string> logged;
    int beeps = 0;
    std::optional<Answer> answer;
};

}  // namespace korvel
