#pragma once

#include <functional>
#include <string>

namespace platform {

// The file handling the stores share: whole-file reads, write-and-rename,
// setting a bad file aside, and the data folder.
class StoreFile {
public:
    enum class Read { Ok, Missing, Failed };
    using BeforeRename = std::function<bool(const std::string& tempPath)>;  // false: stop there (tests)

    static Read read(const std::string& path, std::string& bytes);
    // Writes a temporary file of its own beside path (path + ".tmp-" and six characters)
    // with the mode, syncs it, renames it over path and syncs the folder, so a crash
    // leaves either the old file or the new one, never half of one.
    static bool write(const std::string& path, const std::string& bytes, unsigned mode,
                      const BeforeRename& hook = {});
    static std::string setAside(const std::string& path);  // renames to path + ".corrupt"; the new name

    static std::string dataFolder(const std::string& flagDir);  // --data-dir, else $XDG_DATA_HOME/orvanta
    static bool makeFolder(const std::string& path);            // and its parents, mode 0700
};

}  // namespace platform
