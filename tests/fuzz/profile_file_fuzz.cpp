// The private-profile ini files the programs keep their settings in (and ports.ini), with
// any content: reads of numbers and texts, the port map, one write, the settings store.
// Properties: a write reads back as written and changes no other value; texts are cut to
// their buffer; a missing or empty value gives the fallback; a saved store value comes back
// whole.
#include <array>
#include <optional>

#include "fuzz_folder.h"
#include "fuzz_support.h"
#include "serial/port_map.h"
#include "settings/profile_file.h"
#include "settings/settings_store.h"
#include "text/basic_text.h"

using korvel::ProfileFile;

namespace {

// Few names, so that the file's own sections and keys meet them often; case differs on purpose.
const std::array<const char*, 4> sections{"Mode", "CommPort_2", "Ports", "POSITION"};
const std::array<const char*, 5> keys{"TRXComm", "Settings2", "1", "FormLeft", "formleft"};
const std::array<const char*, 7> values{"2",
                                        "9600,n,8,1",
                                        "-17",
                                        "0x1F",
                                        "  padded  ",
                                        "\"quoted\"",
                                        "a text longer than fifteen characters"};

bool sameName(const std::string& a, const std::string& b) {
    return korvel::text::upper(a) == korvel::text::upper(b);
}

// What a read gives for a value written with `write`: one line, blanks around it removed,
// one pair of surrounding quotes dropped.
std::string asRead(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    value = korvel::text::trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

using Snapshot = std::array<std::array<std::optional<std::string>, keys.size()>, sections.size()>;

Snapshot readAll(const ProfileFile& file) {
    Snapshot all;
    for (std::size_t s = 0; s < sections.size(); ++s)
        for (std::size_t k = 0; k < keys.size(); ++k)
            all[s][k] = file.read(sections[s], keys[k]);
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::size_t section = in.choose(sections.size());
    const std::size_t key = in.choose(keys.size());
    const std::size_t bufferSize = in.choose(20);
    const std::uint8_t valueChoice = in.byte();
    // A value from the input, or one of the fixed ones.
    const std::string value =
        valueChoice < values.size() ? values[valueChoice] : in.until('\x1e').substr(0, 64);
    const std::string content = in.rest();

    const auto path = fuzz::Folder::path() / "Profile.ini";
    fuzz::Folder::writeFile(path, content);
    ProfileFile file(path.string());

    const Snapshot before = readAll(file);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const auto& read = before[s][k];
            const long number = file.readInt(sections[s], keys[k], -4242);
            if (!read || read->empty())
                FUZZ_CHECK(number == -4242);
            else
                FUZZ_CHECK(number == ProfileFile::leadingInteger(*read));
            const std::string textRead =
                file.readText(sections[s], keys[k], "fallback", bufferSize);
            FUZZ_CHECK(textRead.size() + 1 <= std::max<std::size_t>(bufferSize, 1));
            FUZZ_CHECK(korvel::text::startsWith(read.value_or("fallback"), textRead));
        }
    }

    // ports.ini: a mapped number gives its device, any other the default device.
    const korvel::PortMap ports(path.string());
    for (int number = 1; number <= 2; ++number) {
        const auto mapped = file.read("Ports", std::to_string(number));
        const std::string device = ports.device(number);
        FUZZ_CHECK(!device.empty());
        if (mapped && !mapped->empty())
            FUZZ_CHECK(device == *mapped);
        else
            FUZZ_CHECK(device == "/dev/ttyS" + std::to_string(number - 1));
    }

    FUZZ_CHECK(file.write(sections[section], keys[key], value));
    const Snapshot after = readAll(file);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (sameName(sections[s], sections[section]) && sameName(keys[k], keys[key]))
                FUZZ_CHECK(after[s][k] == asRead(value));
            else
                FUZZ_CHECK(after[s][k] == before[s][k]);
        }
    }

    // The settings store keeps a one-line value whole.
    if (value.find_first_of("\r\n") == std::string::npos) {
        fuzz::Folder::writeFile(fuzz::Folder::path() / "Store.ini", content);
        korvel::IniSettingsStore store(fuzz::Folder::path().string());
        store.save("Store", sections[section], keys[key], value);
        FUZZ_CHECK(store.get("Store", sections[section], keys[key], "none") == value);
    }
    return 0;
}
