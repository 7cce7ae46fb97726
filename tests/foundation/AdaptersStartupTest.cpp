// The service adapters started the way the game starts them: by the systems initializer, with the
// shipped localization tables.
#include "engine/Notifications.h"
#include "engine/RemoteAssets.h"
#include "foundation/AssetInjector.h"
#include "foundation/AudioSystem.h"
#include "foundation/Haptics.h"
#include "foundation/LocalNotifSystem.h"
#include "foundation/Localization.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

// Starts five service adapters through one initializer and checks that they report Ok and that
// their effects reach the outputs. The constructor wires each system to a recording output, a
// local service or a shared variable, adds it to the initializer and then enables the registry.
// Nothing is expected of the adapters until the test invokes the main init event and runs some
// frames. After that, results are read from the systems, the language variable, the command facade
// and the recorded mixer parameters.
class AdaptersStartupTest : public testing::GameTest {
  protected:
    engine::RecordingAudioOutput audioOut;
    engine::RecordingHapticsOutput hapticsOut;
    engine::StoreNotificationService notifications{store, world->random};
    // Serves assets from the content folder and hands its callbacks to the context's dispatcher
    // through RunOnMain. The lambda captures the fixture, so it must not be called after the
    // fixture is gone.
    engine::FolderRemoteAssetService remote{
        std::string(KESTRO_CONTENT_DIR),
        [this](std::function<void()> fn) { ctx.dispatcher.RunOnMain(std::move(fn)); }};

    SimpleEvent& mainInit = registry.Create<SimpleEvent>("MainInit");
    SimpleEvent& mainDone = registry.Create<SimpleEvent>("MainDone");
    LoadingTime& loadingTime = registry.Create<LoadingTime>("LoadingTime");
    QuelloryAutoInitializer& init = registry.Create<QuelloryAutoInitializer>("Initializer");
    LanguageDataMap& languages = registry.Create<LanguageDataMap>("LanguageDataMap");
    StringVariable& language = registry.Create<StringVariable>("CurrentLanguage");
    BoolVariable& sound = registry.Create<BoolVariable>("Sound");
    BoolVariable& music = registry.Create<BoolVariable>("Music");
    LocalizationSystem& loc = registry.Create<LocalizationSystem>("LocalizationSystem");
    AudioSystem& audio = registry.Create<AudioSystem>("AudioSystem");
    HapticSystem& haptics = registry.Create<HapticSystem>("HapticSystem");
    LocalNotifSystem& notif = registry.Create<LocalNotifSystem>("LocalNotifSystem");
    AssetManagementSystem& assets = registry.Create<AssetManagementSystem>("AssetManagementSystem");

    AdaptersStartupTest() {
        init._mainInit = &mainInit;
        init._mainInitHandled = &mainDone;
        init.loadingTime = &loadingTime;
        loc.CurrentLanguage = &language;
        loc.tablesFolder = std::string(KESTRO_CONTENT_DIR) + "/localization";
        // The language variable is given no value here. The test expects it to read "Spanish"
        // after startup, which ties it to this device language.
        loc.deviceLanguage = "Spanish";
        // Only sound gets a default of true; music keeps its own. That difference is what the two
        // volume checks at the end of the test rely on.
        sound._defaultValue = true;
        audio._mixer = &audioOut;
        audio._soundVariable = &sound;
        audio._musicVariable = &music;
        haptics._output = &hapticsOut;
        notif._service = &notifications;
        assets._service = &remote;
        // The systems are added before EnableAll, and the test walks the same five. A new adapter
        // needs an entry in both lists to be started and checked.
        for (QuellorySystem* s :
             std::initializer_list<QuellorySystem*>{&loc, &audio, &haptics, &notif, &assets})
            init.AddSystem(*s);
        registry.EnableAll();
    }
};

TEST_F(AdaptersStartupTest, EveryAdapterReportsAndLocalizationAnswersOnTheBus) {
    mainInit.Invoke();
    // Startup is checked only after three frames have run, not straight after the event.
    world->Frames(3);
    for (QuellorySystem* s :
         std::initializer_list<QuellorySystem*>{&loc, &audio, &haptics, &notif, &assets}) {
        SCOPED_TRACE(s->name);
        EXPECT_TRUE(s->Initialized());
        EXPECT_EQ(s->InitializationStatus, SystemInitializationStatus::Ok);
    }
    EXPECT_TRUE(init.MainSystemsInitialized);
    EXPECT_EQ(language.Value(), "Spanish");
    // Goes through the facade rather than the system, so it also proves that the command is
    // registered. Uppercasing applies to the translated text, not the key: "play" gives "JUGAR".
    EXPECT_EQ(ctx.facade.Execute<std::string>(LocalizationCommands::Localize,
                                              LocalizeParameters{"play", TextCase::UPPERCASE}),
              "JUGAR");
    // The argument 1 both fills the number and has to match the singular wording, "Queda 1
    // tirada".
    EXPECT_EQ(loc.Localize("rolls_left", TextCase::AsIs, {1}), "Queda 1 tirada");
    // Sound, on by default, reaches the mixer as 0, while music ends at -80.
    EXPECT_FLOAT_EQ(audioOut.parameters["SoundVolume"], 0);
    EXPECT_FLOAT_EQ(audioOut.parameters["MusicVolume"], -80);
}

}  // namespace
}  // namespace kestro
