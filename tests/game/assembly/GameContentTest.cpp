// The content read from a folder is what the game is built from: nothing is read again, and
// nothing falls back to the shipped files.
#include "engine/scene/Collider.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/assembly/GameContent.h"
#include "game/assembly/GameScenes.h"
#include "game/core/Layers.h"
#include "game/player/PlayerController.h"
#include "support/FrameStep.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

// Replaces one text of a content file.
void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to)
{
    std::string text = VostremarTest::ReadTextFile(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    VostremarTest::WriteTextFile(file, text);
}

// Layer numbers other than the shipped ones end up on the character's footprint, on the body of
// every enemy the waves bring in, and in the masks the systems query with.
TEST(GameContent, TheLayersOfTheFolderReadReachThePlayerTheEnemiesAndTheMasks)
{
    const VostremarTest::ScratchFolder folder;
    std::filesystem::copy(VOSTREMAR_SOURCE_DIR "/content", folder.Path(), std::filesystem::copy_options::recursive);
    Replace(folder / "layers.toml", "Enemy = 10", "Enemy = 14");
    Replace(folder / "layers.toml", "Player = 11", "Player = 15");
    const GameContent content = LoadGameContent(folder.Path());
    ASSERT_EQ(content.Layers.Enemy, 14);
    ASSERT_EQ(content.Layers.Player, 15);
    {
        Engine::Runtime runtime;
        RegisterGameScenes(runtime, content);
        ASSERT_TRUE(runtime.LoadSceneNow(GameScene));
        runtime.Frame(VostremarTest::FrameSeconds);
        Engine::Scene& scene = runtime.GetScene();

        const auto* controller = scene.FindFirst<PlayerController>();
        ASSERT_TRUE(controller && controller->PlayerCollider);
        EXPECT_EQ(controller->PlayerCollider->Layer, 15);
        const auto* layers = scene.FindFirst<Layers>();
        ASSERT_NE(layers, nullptr);
        EXPECT_EQ(layers->Enemy, LayerSettings::Bit(14));

        std::set<std::string> kinds;
        for (const SessionWave& wave : content.Waves.Waves)
            for (const WaveGroup& group : wave.Wave->Groups) {
                if (!kinds.insert(group.Template.Name).second)
                    continue;
                SCOPED_TRACE(group.Template.Name);
                const Engine::SceneObject& enemy = group.Template.Build(scene, nullptr);
                const auto* body = enemy.GetComponent<Engine::Collider>();
                ASSERT_NE(body, nullptr);
                EXPECT_EQ(body->Layer, 14);
            }
        EXPECT_GE(kinds.size(), 3u) << "zombies, spiders and snorks come in waves";
    }
    EcsWorlds::Destroy();
}

} // namespace
