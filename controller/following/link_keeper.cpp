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
    if (!watch_)
        watch_ = transport_.watchApplication(application_, [this] { appeared(); });
    const Outcome outcome = openLinks();
    if (outcome == Outcome::Linked) {
        retry_.setEnabled(false);
        report(true);
        return;
    }
    // Only when nobody serves the application: a second server could not take its name.
    if (outcome == Outcome::NoServer && !program.empty())
        desktop_.startProgram(program);  // a missing program is no message
    keepTrying();
    retry_.setInterval(outcome == Outcome::ServerSilent ? silentRetryMs : retryMs);
    report(false);
}

void LinkKeeper::release() {
    wanted_ = false;
    retry_.setEnabled(false);
    if (watch_)
        transport_.unwatch(watch_);
    watch_ = 0;
    for (link::ClientLink* link : links_)
        link->setLinkMode(link::mode::none);
}

LinkKeeper::Outcome LinkKeeper::openLinks() {
    if (links_.empty())
        return Outcome::NoServer;
    opening_ = true;
    Outcome outcome = Outcome::Linked;
    if (auto failure = links_.front()->setLinkMode(link::mode::automatic)) {
        // A call that timed out met a program that owns the name but does not answer.
        outcome =
            failure->kind == link::ErrorKind::Transport ? Outcome::ServerSilent : Outcome::NoServer;
    } else {
        for (std::size_t i = 1; i < links_.size() && linked(); ++i)
            links_[i]->setLinkMode(link::mode::automatic);
        if (!linked())
            outcome = Outcome::NoServer;
    }
    opening_ = false;
    return outcome;
}

void LinkKeeper::keepTrying() {
    giveUpAtMs_ = clock_.nowMs() + patienceMs;
    retry_.setInterval(retryMs);
    retry_.setEnabled(true);
}

void LinkKeeper::retryTick() {
    if (!wanted_ || linked()) {
        retry_.setEnabled(false);
        return;
    }
    const Outcome outcome = openLinks();
    if (outcome == Outcome::Linked) {
        retry_.setEnabled(false);
        report(true);
        return;
    }
    if (clock_.nowMs() >= giveUpAtMs_) {
        retry_.setEnabled(false);
        return;
    }
    retry_.setInterval(outcome == Outcome::ServerSilent ? silentRetryMs : retryMs);
}

void LinkKeeper::appeared() {
    if (!wanted_ || linked())
        return;
    // The name may be taken a moment before the topic is served: a failure here keeps trying.
    if (openLinks() == Outcome::Linked) {
        retry_.setEnabled(false);
        report(true);
        return;
    }
    keepTrying();
}

void LinkKeeper::gone() {
    for (link::ClientLink* link : links_)
        link->setLinkMode(link::mode::none);
    report(false);
}

void LinkKeeper::report(bool linked) {
    if (onLinkState)
        onLinkState(linked);
}

}  // namespace korvel::controller
