/*
 * Maps logger names to kinds and builds one polling round. For the text protocols each request
 * goes out with its ';', followed by readAnswer's reply to it. The CI-V loggers hand off to
 * civ::loggerRound at the radio's address. The antenna controller gets a single FA command with no
 * answer.
 */
#include "logger_traffic.h"

#include "civ_radio.h"

namespace rigsim {

std::optional<Logger> loggerNamed(const std::string& name) {
    if (name == "dx4win-kenwood")
        return Logger::Dx4WinKenwood;
    if (name == "dx4win-ft2000")
        return Logger::Dx4WinFt2000;
    if (name == "dx4win-ic7000")
        return Logger::Dx4WinIc7000;
    if (name == "dx4win-ic7800")
        return Logger::Dx4WinIc7800;
    if (name == "ucx")
        return Logger::UcxLog;
    if (name == "antenna")
        return Logger::AntennaCommands;
    return std::nullopt;
}

std::vector<std::string> loggerRound(Logger logger, const RigState& state) {
    std::vector<std::string> pieces;
    // The request is sent with its ';', but readAnswer is given it without one.
    auto ask = [&](Protocol protocol, const char* request) {
        pieces.push_back(std::string(request) + ";");
        pieces.push_back(readAnswer(protocol, state, request));
    };
    switch (logger) {
        case Logger::Dx4WinKenwood:
            ask(Protocol::Kenwood, "IF");
            ask(Protocol::Kenwood, "FA");
            ask(Protocol::Kenwood, "FB");
            break;
        case Logger::Dx4WinFt2000:
            ask(Protocol::Ft2000, "IF");
            ask(Protocol::Ft2000, "FB");
            ask(Protocol::Ft2000, "FT");
            break;
        case Logger::Dx4WinIc7000:
            return civ::loggerRound(civ::addressOf(civ::Radio::Ic7000), state);
        case Logger::Dx4WinIc7800:
            return civ::loggerRound(civ::addressOf(civ::Radio::Ic7800), state);
        case Logger::UcxLog:
            ask(Protocol::Ft2000, "IF");
            ask(Protocol::Ft2000, "FB");
            break;
        case Logger::AntennaCommands:
            // The receive frequency in 11 digits.
            pieces.push_back("FA" + frequencyDigits(state.receiveHz(), 11) + ";");
            break;
    }
    return pieces;
}

}  // namespace rigsim
