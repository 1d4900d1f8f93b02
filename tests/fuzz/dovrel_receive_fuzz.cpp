// The whole receive path of Dovrel's window in each mode: the window starts in the mode of
// the first byte, then the rest of the input arrives on the transceiver port in reads cut
// at 0x1E, with 500 ms of polling at each 0x1D. Properties: the line buffer and the CI-V
// trace stay within their bounds; the displays keep their width; the published items are
// never empty, five characters (six digits from a CI-V answer) at most, and what a link client
// reads; received bytes never raise a message box; the port only ever sends the mode's poll:
// the text poll command or the CI-V frequency request.
#include "dovrel_station.h"
#include "protocols/civ_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const int mode = static_cast<int>(in.choose(12));
    fuzz::DovrelStation station("[Mode]\nTRXComm=" + std::to_string(mode) + "\n");
    dovrel::frm_Dovrel& w = *station.window;
    w.Form_Load();
    station.checkInvariants();
    const std::size_t messagesAtStart = station.messages.shown.size();
    const auto radio = dovrel::civ::defaultAddressOfMode(mode);
    const std::string pollCommand =
        radio ? dovrel::civ::requestFrame(*radio) : w.MSComm2.pollCommand;

    std::string chunk;
    auto deliver = [&] {
        const std::size_t writes = station.port.writes().size();
        station.port.arrive(chunk);
        chunk.clear();
        FUZZ_CHECK(station.port.writes().size() == writes);
        station.checkInvariants();
    };
    while (!in.empty()) {
        const char c = static_cast<char>(in.byte());
        if (c == '\x1e') {
            deliver();
        } else if (c == '\x1d') {
            deliver();
            station.clock.advance(500);
            for (const auto& write : station.port.writes())
                FUZZ_CHECK(write == pollCommand && !pollCommand.empty());
            station.checkInvariants();
        } else {
            chunk += c;
        }
    }
    deliver();
    FUZZ_CHECK(station.messages.shown.size() == messagesAtStart);
    return 0;
}
