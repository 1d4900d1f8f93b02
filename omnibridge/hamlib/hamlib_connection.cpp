/*
 * Opens a Hamlib rig from a RigConfig and takes one reading of it: the receive frequency, the
 * transmit frequency when split is on, and the mode. open() makes the RIG handle once and reuses
 * it while the configuration stays equal. read() needs a successful open() first. It fails with
 * Hamlib's error text at the first call that fails for a reason other than the call not being
 * offered. The transmit frequency goes through readTransmitFrequency, with HamlibSplitBackend
 * adapting the open rig and notOffered telling absent calls from failures.
 */
#include "hamlib/hamlib_connection.h"

#include <string>

#include "engine/split_read.h"

namespace korvel::omnibridge {

namespace {

// The split read's calls on an open Hamlib rig.
class HamlibSplitBackend : public SplitBackend {
  public:
    explicit HamlibSplitBackend(RIG* rig) : rig_(rig) {}
    // TCP and UDP network ports both count as a network rig. The backend has its own split read
    // only when its get_split_freq entry is filled. targetable_vfo is a bit mask, so only its
    // frequency bit is tested.
    SplitCapabilities capabilities() const override {
        const rig_caps* caps = rig_->caps;
        SplitCapabilities c;
        c.network = caps->port_type == RIG_PORT_NETWORK || caps->port_type == RIG_PORT_UDP_NETWORK;
        c.ownSplitRead = caps->get_split_freq != nullptr;
        c.targetableFrequency = (caps->targetable_vfo & RIG_TARGETABLE_FREQ) != 0;
        return c;
    }
    int splitFrequency(double& hz) override {
        freq_t tx = 0;
        // hz gets tx whether or not the call succeeded; the caller decides by the code.
        const int code = rig_get_split_freq(rig_, RIG_VFO_CURR, &tx);
        hz = tx;
        return code;
    }
    int vfoFrequency(int vfo, double& hz) override {
        freq_t f = 0;
        const int code = rig_get_freq(rig_, static_cast<vfo_t>(vfo), &f);
        hz = f;
        return code;
    }

  private:
    RIG* rig_;
};

// The rig does not offer this call: not an error of the connection.
bool notOffered(int code) {
    // Hamlib returns its error codes negated, so both comparisons use the negated constants.
    return code == -RIG_ENIMPL || code == -RIG_ENAVAIL;
}

void setConf(RIG* rig, const char* name, const std::string& value) {
    // An option this backend does not know looks up as RIG_CONF_END and is skipped rather than
    // set.
    const token_t token = rig_token_lookup(rig, name);
    if (token != RIG_CONF_END)
        rig_set_conf(rig, token, value.c_str());
}

ReadResult failure(int code) {
    ReadResult result;
    result.error = hamlibErrorText(code);
    return result;
}

}  // namespace

std::string hamlibErrorText(int code) {
    const char* found = rigerror2(code);
    std::string text = found ? found : "";
    // Trailing line breaks and spaces are stripped, so "text\r\n " becomes "text"; a null text
    // from rigerror2 becomes empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

RigMode rigModeOf(rmode_t mode) {
    // CWR counts as CW; every mode other than none, CW, CWR, LSB and USB falls into Other.
    if (mode == RIG_MODE_NONE)
        return RigMode::Unknown;
    if (mode == RIG_MODE_CW || mode == RIG_MODE_CWR)
        return RigMode::CW;
    if (mode == RIG_MODE_LSB)
        return RigMode::LSB;
    if (mode == RIG_MODE_USB)
        return RigMode::USB;
    return RigMode::Other;
}

HamlibConnection::~HamlibConnection() {
    cleanUp();
}

void HamlibConnection::cleanUp() {
    close();
    // close() runs first, so an open rig is closed before the handle made by rig_init is freed.
    if (rig_)
        rig_cleanup(rig_);
    rig_ = nullptr;
}

OpenResult HamlibConnection::open(const RigConfig& config) {
    close();
    // A handle made for an equal configuration is reopened as it stands; a different configuration
    // drops it, so the options below are set afresh.
    if (rig_ && !(config == config_))
        cleanUp();
    if (!rig_) {
        rig_ = rig_init(static_cast<rig_model_t>(config.model));
        if (!rig_)
            return {OpenResult::Kind::UnknownModel, {}};
        config_ = config;
        if (!config.port.empty())
            setConf(rig_, "rig_pathname", config.port);
        // The speed is set only for serial ports and only when positive; 0 keeps the model's own
        // default.
        if (config.speed > 0 && rig_->caps->port_type == RIG_PORT_SERIAL)
            setConf(rig_, "serial_speed", std::to_string(config.speed));
        setConf(rig_, "timeout", std::to_string(timeoutMs));
        setConf(rig_, "retry", "0");
    }
    const int code = rig_open(rig_);
    if (code != RIG_OK)
        return {OpenResult::Kind::Failed, hamlibErrorText(code)};
    open_ = true;
    // Set after each successful open, so it holds for every reopen of the same handle.
    rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
    return {OpenResult::Kind::Opened, {}};
}

ReadResult HamlibConnection::read() {
    // Reading before open(), or after close(), reports an internal error without calling into the
    // rig.
    if (!open_)
        return failure(-RIG_EINTERNAL);
    ReadResult result;
    freq_t rx = 0;
    if (const int code = rig_get_freq(rig_, RIG_VFO_CURR, &rx); code != RIG_OK)
        return failure(code);
    result.rxHz = rx;
    // txHz keeps the receive frequency unless split is on and the split read replaces it.
    result.txHz = rx;

    split_t split = RIG_SPLIT_OFF;
    vfo_t txVfo = RIG_VFO_NONE;
    const int splitCode = rig_get_split_vfo(rig_, RIG_VFO_CURR, &split, &txVfo);
    // A rig without a split query is read as not in split; any other failure ends the reading.
    if (splitCode != RIG_OK && !notOffered(splitCode))
        return failure(splitCode);
    if (splitCode == RIG_OK && split == RIG_SPLIT_ON) {
        HamlibSplitBackend backend(rig_);
        // RIG_VFO_NONE and RIG_VFO_CURR name no particular VFO, so both go in as 0, the unknown
        // value readTransmitFrequency takes.
        const bool knownVfo = txVfo != RIG_VFO_NONE && txVfo != RIG_VFO_CURR;
        const TransmitRead tx =
            readTransmitFrequency(backend, knownVfo ? static_cast<int>(txVfo) : 0, rx, notOffered);
        if (tx.code != 0)
            return failure(tx.code);
        result.txHz = tx.hz;
        result.txNotReadable = tx.notReadable;
    }

    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    const int modeCode = rig_get_mode(rig_, RIG_VFO_CURR, &mode, &width);
    if (modeCode != RIG_OK && !notOffered(modeCode))
        return failure(modeCode);
    // A rig without a mode query gives Other rather than a failure; ok is set only after every
    // query above has passed.
    result.mode = modeCode == RIG_OK ? rigModeOf(mode) : RigMode::Other;
    result.ok = true;
    return result;
}

void HamlibConnection::close() {
    // Only the connection is closed; the handle stays for a later open() until cleanUp().
    if (open_ && rig_)
        rig_close(rig_);
    open_ = false;
}

}  // namespace korvel::omnibridge
