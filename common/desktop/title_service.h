// The name a program carries on the desktop: it owns the bus name of its application title
// (korvel.link.E(title)) and offers Close on it, so others can ask it to close by title. A
// second program that cannot own the name learns so from claim() (Dovrel1 then refuses to
// start; the others run without the name). Each program's start-up holds one; DBusTitleService
// is the real one, FakeTitleService serves tests.
#pragma once

#include <functional>
#include <set>
#include <string>

namespace korvel::desktop {

class TitleService {
  public:
    virtual ~TitleService() = default;
    // Owns the title's name; false when another program has it.
    virtual bool claim(const std::string& title) = 0;
    // Gives the name up (also done on destruction).
    virtual void release() = 0;
    // Someone asked this program to close; runs after the asker got its answer.
    std::function<void()> onClose;
};

class FakeTitleService : public TitleService {
  public:
    bool claim(const std::string& title) override {
        if (taken.count(title))
            return false;
        claimed = title;
        return true;
    }
    void release() override { claimed.clear(); }
    // The test plays a close request.
    void requestClose() {
        if (onClose)
            onClose();
    }
    std::set<std::string> taken;  // titles other programs own
    std::string claimed;
};

}  // namespace korvel::desktop
