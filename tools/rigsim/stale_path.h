// Clearing the way for a path rigsim creates (the device link, the control socket): a
// leftover of the same kind from an earlier run is removed, anything else at that path is
// left alone and reported, so a mistyped option never deletes an operator's file. Used by
// the pseudo-terminal and by rigsim's main.
#pragma once

#include <string>

namespace rigsim {

enum class PathKind { SymbolicLink, Socket };

// Removes `path` when it is of `kind`; nothing to do when it does not exist. The error text
// when something else is there or it cannot be removed, else empty.
std::string removeStale(const std::string& path, PathKind kind);

}  // namespace rigsim
