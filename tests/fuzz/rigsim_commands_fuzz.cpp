// What rigsim reads from the line: bytes cut into commands at ";" and answered as a Kenwood
// radio or an FT-2000 would answer them. Properties: a command never holds more than the
// splitter's limit nor a separator or skipped character; splitting does not depend on how
// the bytes were cut into reads; every answer is empty (a set command) or ends with ";"; the
// simulated radio's state stays one a radio can be in.
#include <algorithm>
#include <vector>

#include "command_splitter.h"
#include "fuzz_support.h"
#include "rig_state.h"

using namespace rigsim;

namespace {

std::vector<std::string> split(std::string_view bytes, std::size_t chunkSize, std::size_t limit) {
    CommandSplitter splitter(limit);
    std::vector<std::string> all;
    for (std::size_t at = 0; at < bytes.size(); at += chunkSize)
        for (auto& command : splitter.feed(bytes.substr(at, chunkSize)))
            all.push_back(std::move(command));
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t options = in.byte();
    const Protocol protocol = options & 1 ? Protocol::Ft2000 : Protocol::Kenwood;
    const std::size_t limit = options & 2 ? 1 + (options >> 2) % 16 : 64;
    const std::size_t chunkSize = 1 + in.choose(16);
    const std::string bytes = in.rest();

    const auto commands = split(bytes, std::max<std::size_t>(bytes.size(), 1), limit);
    FUZZ_CHECK(split(bytes, chunkSize, limit) == commands);
    FUZZ_CHECK(commands.size() <=
               static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), ';')));

    RigState state;
    const int width = protocol == Protocol::Kenwood ? 11 : 8;
    for (const auto& command : commands) {
        FUZZ_CHECK(command.size() <= limit);
        FUZZ_CHECK(command.find_first_of(std::string(";\r\n \0", 5)) == std::string::npos);
        const std::string reply = answer(protocol, state, command);
        FUZZ_CHECK(reply.empty() || reply.back() == ';');
        FUZZ_CHECK(reply.find(';') == std::string::npos || reply.find(';') == reply.size() - 1);
        FUZZ_CHECK(state.receiveVfo == 0 || state.receiveVfo == 1);
        FUZZ_CHECK(state.vfoAHz >= 0 && state.vfoBHz >= 0);
        for (const char* request : {"FA", "FB"}) {
            const std::string read = readAnswer(protocol, state, request);
            FUZZ_CHECK(read.size() == static_cast<std::size_t>(width) + 3);
        }
        FUZZ_CHECK(readAnswer(protocol, state, "IF").size() ==
                   (protocol == Protocol::Kenwood ? 38u : 28u));
    }
    return 0;
}
