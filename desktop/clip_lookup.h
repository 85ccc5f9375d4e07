// Where the game finds its sound clips: the working folder first, then the installed data, then the build tree.
#pragma once
#include <filesystem>
#include <string>

namespace tavimo {

// The places looked in after the working folder. Each is a folder that may
// hold the clips' relative names (so a folder with sound/ inside); an empty
// path is not looked in.
struct ClipPlaces {
    std::filesystem::path installedData; // the installed data folder
    std::filesystem::path buildTree;     // the build folder, for a game run from it
};

// The places for a program whose executable lies in `programDir`: the
// installed data folder, at the place relative to the executable that the
// build chose (so a moved installation still finds it), and, only when the
// program is the one in its build tree, that build folder.
ClipPlaces ClipPlacesFor(const std::filesystem::path& programDir);

// The path to open for a clip named relative to the working folder
// ("sound/win.wav"): that name itself when the working folder has it, else
// the clip in the first place that has it, else the name unchanged, so that
// opening it fails exactly as it would without the other places.
std::string FindClip(const std::string& relativeName, const ClipPlaces& places);

// As above, with the places of the running program (none before a
// QCoreApplication exists).
std::string FindClip(const std::string& relativeName);

}  // namespace tavimo
