// rigsim's control commands, one per line from standard input or the control socket.
// Properties: every line gets one answer line ("ok", the state or "error: ..."); the radio's
// state stays one a radio can be in; a refused command changes nothing; the paced line
// delivers every queued character, none twice, each when it is due.
#include "control_commands.h"
#include "fuzz_support.h"

using namespace rigsim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    RigState state;
    PacedOutput output;
    ControlTarget target{state, output, 960};
    // The line side as rigsim's main loop drives it: replies queued, what is due taken, a
    // queue nobody reads dropped.
    std::int64_t now = 0;
    std::size_t pushed = 0;
    std::size_t taken = 0;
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

        now += 1000;
        for (const char* request : {"IF", "FA"}) {
            const std::string answer = readAnswer(Protocol::Kenwood, state, request);
            FUZZ_CHECK(answer.size() == (request[0] == 'I' ? 38u : 14u));
            output.push(answer, now);
            pushed += answer.size();
        }
        taken += output.take(now).size();
        // Nothing is lost or made up on the way, and what waits is due later.
        FUZZ_CHECK(taken + output.queuedCharacters() == pushed);
        FUZZ_CHECK(output.empty() ? output.nextDueMs() == -1 : output.nextDueMs() > now);
        if (output.queuedCharacters() > 8192) {
            output.clear();
            pushed = taken;
        }
    }
    return 0;
}
