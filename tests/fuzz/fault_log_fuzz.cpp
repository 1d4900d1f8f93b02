// The amplifier's fault log lines ("SFAULT LOG =" / "HFAULT LOG =" and eight fault numbers)
// and the fault-code table file the viewer explains them with. Properties: a line of eight
// numbers written as the amplifier writes them decodes to those numbers; the decoder and
// the table reader take any text and always finish; table cells never hold a ";".
#include <cstring>

#include "faults/fault_code_file.h"
#include "faults/fault_log_decode.h"
#include "fuzz_support.h"
#include "text/basic_text.h"

using namespace korvel::controller;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);

    const FaultLogKind kind = faultLogKind(line);
    if (kind != FaultLogKind::None)
        FUZZ_CHECK(line.rfind(kind == FaultLogKind::Soft ? "SFAULT LOG =" : "HFAULT LOG =", 0) ==
                   0);
    const std::string work = faultLogWorkText(line);
    decodeFaultNumbers(work);
    decodeFaultNumbers(line);

    // Eight numbers from the first sixteen bytes, written with two blanks between them.
    if (size >= 16) {
        std::array<std::int16_t, 8> written{};
        std::memcpy(written.data(), data, sizeof written);
        std::string log = "HFAULT LOG =";
        for (std::int16_t n : written)
            log += "  " + korvel::text::decimal(n);
        const auto read = decodeFaultNumbers(faultLogWorkText(log));
        for (std::size_t i = 0; i < written.size(); ++i)
            FUZZ_CHECK(read[i] && *read[i] == written[i]);
    }

    const auto items = commaDelimitedItems(line);
    FUZZ_CHECK(items.size() <= line.size() + 1);
    const std::string table = faultCodeWorkText(line);
    for (const auto& cell : semicolonCells(table))
        FUZZ_CHECK(cell.find(';') == std::string::npos);
    return 0;
}
