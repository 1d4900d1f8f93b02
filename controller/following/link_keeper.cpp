#include "following/link_keeper.h"

namespace korvel::controller {

LinkKeeper::LinkKeeper(link::Transport& transport, desktop::Desktop& desktop, Clock& clock,
                       std::string application)
    : transport_(transport),
      desktop_(desktop),
      clock_(clock),
      application_(std::move(application)),
      retry_(clock, retryMs, [this] { retryTick(); }) {}

LinkKeeper::~LinkKeeper() {
    if (watch_)
        transport_.unwatch(watch_);
    for (link::ClientLink* link : links_)
        link->onLinkClose = nullptr;
}

void LinkKeeper::add(link::ClientLink& link) {
    if (links_.empty())
        link.onLinkClose = [this] { gone(); };
    links_.push_back(&link);
}

void LinkKeeper::connect(const std::string& program) {
    wanted_ = true;
    program_ = program;
    mayStart_ = true;
    attempts_ = 0;
    giveUpAtMs_ = clock_.nowMs() + patienceMs;
    if (!watch_)
        watch_ = transport_.watchApplication(application_, [this] { appeared(); });
    attempt();
}

void LinkKeeper::release() {
    wanted_ = false;
    opening_ = false;
    retry_.setEnabled(false);
    if (watch_)
        transport_.unwatch(watch_);
    watch_ = 0;
    for (link::ClientLink* link : links_)
        link->setLinkMode(link::mode::none);
}

// One attempt: the first link is opened without waiting. Should no answer come before the
// silent server's spacing has passed, the retry tick takes the attempt as unanswered.
void LinkKeeper::attempt() {
    if (links_.empty())
        return;
    ++attempts_;
    opening_ = true;
    retry_.setInterval(silentRetryMs);
    retry_.setEnabled(true);
    links_.front()->openLater(link::mode::automatic,
                              [this](const link::Failure& failure) { firstAnswered(failure); });
}

void LinkKeeper::firstAnswered(const link::Failure& failure) {
    if (failure) {
        // A failed or timed-out call met a program that owns the name but does not answer.
        finished(failure->kind == link::ErrorKind::Transport ? Outcome::ServerSilent
                                                             : Outcome::NoServer);
        return;
    }
    openNext(1);
}

// The other links, in order, each once the one before has answered; their failures are
// ignored.
void LinkKeeper::openNext(std::size_t index) {
    if (!linked()) {  // the server went away meanwhile
        finished(Outcome::NoServer);
        return;
    }
    if (index >= links_.size()) {
        finished(Outcome::Linked);
        return;
    }
    links_[index]->openLater(link::mode::automatic,
                             [this, index](const link::Failure&) { openNext(index + 1); });
}

void LinkKeeper::finished(Outcome outcome) {
    opening_ = false;
    const bool mayStart = std::exchange(mayStart_, false);
    if (!wanted_)
        return;
    if (outcome == Outcome::Linked) {
        retry_.setEnabled(false);
        report(true);
        return;
    }
    // Only when nobody serves the application: a second server could not take its name.
    if (outcome == Outcome::NoServer && mayStart && !program_.empty())
        desktop_.startProgram(program_);  // a missing program is no message
    if (!patienceLeft()) {
        retry_.setEnabled(false);
    } else {
        retry_.setInterval(outcome == Outcome::ServerSilent ? silentRetryMs : retryMs);
        retry_.setEnabled(true);
    }
    report(false);
}

void LinkKeeper::retryTick() {
    retry_.setEnabled(false);
    if (!wanted_ || linked())
        return;
    if (opening_) {
        // The attempt under way got no answer in time: the program owns its name but is silent.
        for (link::ClientLink* link : links_)
            link->setLinkMode(link::mode::none);
        opening_ = false;
        mayStart_ = false;
    }
    if (!patienceLeft())
        return;
    attempt();
}

void LinkKeeper::appeared() {
    if (!wanted_ || linked() || opening_)
        return;
    // The name may be taken a moment before the topic is served: a failure here keeps trying.
    giveUpAtMs_ = clock_.nowMs() + patienceMs;
    mayStart_ = false;
    attempt();
}

void LinkKeeper::gone() {
    for (link::ClientLink* link : links_)
        link->setLinkMode(link::mode::none);
    opening_ = false;
    report(false);
}

void LinkKeeper::report(bool linked) {
    if (onLinkState)
        onLinkState(linked);
}

}  // namespace korvel::controller
