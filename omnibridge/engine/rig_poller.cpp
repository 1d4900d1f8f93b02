/*
 * changesBetween compares two readings field by field. RigPoller::poll drives the connection,
 * keeping open_ in step with it and counting settlingLeft_ down over the first reads after each
 * opening. failed closes the rig before it sets the state, so the next poll opens it again;
 * setState alone leaves an open rig open.
 */
#include "engine/rig_poller.h"

#include <cmath>

namespace korvel::omnibridge {

ReadingChanges changesBetween(const RigReading& before, const RigReading& after) {
    ReadingChanges changes;
    // For example, a new receive frequency and a new mode give params 1|4 = 5, with status false
    // if state and text are unchanged.
    changes.status = before.state != after.state || before.statusText != after.statusText;
    if (before.rxHz != after.rxHz)
        changes.params |= params::rxFrequency;
    if (before.txHz != after.txHz)
        changes.params |= params::txFrequency;
    if (before.mode != after.mode)
        changes.params |= params::mode;
    return changes;
}

void RigPoller::configure(const RigConfig& config) {
    release();
    config_ = config;
}

void RigPoller::release() {
    // close() is called only for an opened rig, and repeated calls do nothing more.
    if (open_)
        connection_.close();
    open_ = false;
}

void RigPoller::setState(RigState state, std::string text) {
    reading_.state = state;
    reading_.statusText = std::move(text);
}

void RigPoller::failed(RigState state, std::string text) {
    release();
    setState(state, std::move(text));
}

bool RigPoller::plausible(const ReadResult& read) const {
    const auto inRange = [](double hz, bool zeroAllowed) {
        // Receive must be above 0 and transmit may be 0; both must be finite and below 1e12.
        return std::isfinite(hz) && (zeroAllowed ? hz >= 0 : hz > 0) && hz < highestFrequency;
    };
    if (!inRange(read.rxHz, false) || !inRange(read.txHz, true))
        return false;
    // A settled rig may have no mode to report; a fresh connection that reports none has not
    // been read yet.
    return settlingLeft_ == 0 || read.mode != RigMode::Unknown;
}

const RigReading& RigPoller::poll() {
    // Model 0 closes any open rig on every poll, and the state is set before any open is tried.
    if (config_.model == 0) {
        failed(RigState::NotConfigured, status::notConfigured);
        return reading_;
    }
    if (config_.port.size() > maxPortLength) {
        failed(RigState::PortNotAvailable, std::string(status::portNotAvailable));
        return reading_;
    }
    if (!open_) {
        const OpenResult opened = connection_.open(config_);
        // A failed open leaves open_ false without calling close, so the next poll tries to open
        // again; the frequencies and mode are left as they were.
        if (opened.kind == OpenResult::Kind::UnknownModel) {
            setState(RigState::NotConfigured, std::string(status::notConfigured) + " (model " +
                                                  std::to_string(config_.model) + " unknown)");
            return reading_;
        }
        if (opened.kind == OpenResult::Kind::Failed) {
            const std::string where = config_.port.empty() ? "" : ": " + config_.port;
            setState(RigState::PortNotAvailable, status::portNotAvailable + where);
            return reading_;
        }
        open_ = true;
        settlingLeft_ = settlingReads;
    }

    const ReadResult read = connection_.read();
    if (!read.ok) {
        failed(RigState::NotResponding, status::notResponding);
        return reading_;
    }
    // With settlingReads 3, the first two implausible reads count 3→2→1 and keep the rig open. The
    // third finds 1, closes the rig and reopens it on the next poll. After a plausible read has
    // set 0, one implausible read closes the rig.
    if (!plausible(read)) {
        if (settlingLeft_ > 1) {
            --settlingLeft_;
            // An OnLine reading keeps its state and values while the connection settles; any other
            // state becomes NotResponding.
            if (reading_.state != RigState::OnLine)
                setState(RigState::NotResponding, status::notResponding);
            return reading_;
        }
        failed(RigState::NotResponding, status::notResponding);
        return reading_;
    }
    settlingLeft_ = 0;
    // llround takes the nearest hertz, so 14074000.6 becomes 14074001.
    reading_.rxHz = std::llround(read.rxHz);
    reading_.txHz = std::llround(read.txHz);
    reading_.mode = read.mode;
    setState(RigState::OnLine, read.txNotReadable ? status::splitNotReadable : status::onLine);
    return reading_;
}

}  // namespace korvel::omnibridge
