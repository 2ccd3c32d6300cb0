#pragma once
// A tree that makes a naive walk exponential: folders \Chain\0 ... \Chain\<levels>, each holding
// one file of each kind the walks look for and two links, "a" and "b", to the next folder. A
// walk that enters every folder it meets by every path takes 2^levels steps.

#include <filesystem>
#include <fstream>
#include <string>

inline constexpr int ChainLevels = 18;

/// Builds the chain under root; the walk starts at "\Chain\0\".
inline void MakeLinkChain(const std::filesystem::path& root, int levels = ChainLevels) {
    for (int level = 0; level <= levels; ++level) {
        auto folder = root / "Chain" / std::to_string(level);
        std::filesystem::create_directories(folder);
        for (const char* name : {"list.m3u", "song.mp3"}) {
            std::ofstream(folder / name) << "x";
        }
        if (level < levels) {
            auto next = root / "Chain" / std::to_string(level + 1);
            std::filesystem::create_directory_symlink(next, folder / "a");
            std::filesystem::create_directory_symlink(next, folder / "b");
        }
    }
}
