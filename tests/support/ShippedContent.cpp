/*
 * Loads the game's content from the source tree on first request, then hands every caller the same
 * object.
 */
#include "support/ShippedContent.h"

#include "foundation/Localization/LocalizationManager.h"

#include <filesystem>

namespace VostremarTest {

namespace {

const std::filesystem::path& ShippedFolder()
{
    static const std::filesystem::path folder = std::filesystem::path(VOSTREMAR_SOURCE_DIR) / "content";
    return folder;
}

} // namespace

const Zelvorin::Vostremar::GameContent& ShippedContent()
{
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const Zelvorin::Vostremar::GameContent content = Zelvorin::Vostremar::LoadGameContent(ShippedFolder());
    // Kept out of a static initialiser so that it runs on every call, not just the first.
    Zelvorin::LocalizationManager::LoadFile(ShippedFolder() / "localization.csv");
    return content;
}

} // namespace VostremarTest
