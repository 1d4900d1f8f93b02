// The rig models the engine knows, as the set-up window lists them: number, maker, name and
// the kind of port the model is reached through. matchesSearch() is the set-up window's
// search: every word of the search text must occur, in any case, in the maker, the name or
// the number. The engine fills the list (HamlibEngine from Hamlib's list of models).
#pragma once

#include <string>
#include <vector>

namespace korvel::omnibridge {

enum class PortKind { None, Serial, Network, Other };

struct RigModel {
    int number = 0;
    std::string maker;
    std::string name;
    PortKind port = PortKind::None;
};

// "Maker Name (number)".
std::string modelTitle(const RigModel& model);
bool matchesSearch(const RigModel& model, const std::string& search);
// Sorted by maker, then name, then number.
void sortModels(std::vector<RigModel>& models);

}  // namespace korvel::omnibridge
