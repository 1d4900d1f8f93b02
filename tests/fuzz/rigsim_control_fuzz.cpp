// rigsim's control commands, one per line from standard input or the control socket.
// Properties: every line gets one answer line ("ok", the state or "error: ..."); the radio's
// state stays one a radio can be in; a refused command changes nothing.
#include "control_commands.h"
#include "fuzz_support.h"

using namespace rigsim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    RigState state;
    PacedOutput output;
    ControlTarget target{state, output, 960};
    while (!in.empty() && !target.quit) {
        const std::string line = in.until('\n');
        const std::string before = describe(state);
        const long rateBefore = output.rate();
        const std::size_t splitBefore = output.splitAfter();
        const std::string reply = runControlCommand(line, target);
        FUZZ_CHECK(!reply.empty() && reply.find('\n') == std::string::npos);
        if (reply.rfind("error: ", 0) == 0) {
            FUZZ_CHECK(describe(state) == before);
            FUZZ_CHECK(output.rate() == rateBefore && output.splitAfter() == splitBefore);
            FUZZ_CHECK(!target.quit);
        }
        FUZZ_CHECK(state.receiveVfo == 0 || state.receiveVfo == 1);
        FUZZ_CHECK(state.vfoAHz >= 0 && state.vfoAHz <= 99999999999LL);
        FUZZ_CHECK(state.vfoBHz >= 0 && state.vfoBHz <= 99999999999LL);
        FUZZ_CHECK(state.memoryHz >= 0 && state.memoryHz <= 99999999999LL);
        FUZZ_CHECK(output.rate() >= 0);
        // The radio keeps answering in its form whatever was set.
        FUZZ_CHECK(readAnswer(Protocol::Kenwood, state, "IF").size() == 38);
        output.push("FA00014195000;", 0);
        FUZZ_CHECK(!output.take(1'000'000'000).empty());
        output.clear();
    }
    return 0;
}
