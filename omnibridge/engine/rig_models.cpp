/*
 * Builds the "Maker Name (number)" title, searches in it word by word, and orders a model list.
 */
#include "engine/rig_models.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <tuple>

namespace korvel::omnibridge {

namespace {
std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::string modelTitle(const RigModel& model) {
    return model.maker + " " + model.name + " (" + std::to_string(model.number) + ")";
}

// Title and search are both lowercased and the search is split at whitespace, so "net 2" matches a
// title such as "Hamlib NET rigctl (2)". An empty or all-blank search matches every model.
bool matchesSearch(const RigModel& model, const std::string& search) {
    const std::string haystack = lower(modelTitle(model));
    std::istringstream words(lower(search));
    std::string word;
    while (words >> word)
        if (haystack.find(word) == std::string::npos)
            return false;
    return true;
}

void sortModels(std::vector<RigModel>& models) {
    std::sort(models.begin(), models.end(), [](const RigModel& a, const RigModel& b) {
        // The string comparison is case-sensitive, so makers beginning with an upper-case letter
        // sort before lower-case ones.
        return std::tie(a.maker, a.name, a.number) < std::tie(b.maker, b.name, b.number);
    });
}

}  // namespace korvel::omnibridge
