// The localisation service and its widgets, on the fixture table (English first, then 简中, 繁中).
#include <gtest/gtest.h>

#include <any>

#include "PresentationTestUtil.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"

namespace {

class LocalizationTest : public ::testing::Test, public prestest::Fixture {
 protected:
  // The preference has to be stored before the frame runs, because that frame reads it. An empty
  // argument leaves the key unset, which is how the default language is tested.
  LocalizationManager& Service(const std::string& storedLanguage = "") {
    if (!storedLanguage.empty()) engine.prefs().SetString("Language", storedLanguage);
    auto* loc = LocalizationManager::instance();
    engine.Frame(prestest::kDt);  // its first frame sets the language
    return *loc;
  }
  // The text component and the id are in place before Init, which looks the id up. Calling Init by
  // hand makes the result visible without running a frame.
  eng::ui::Text* Widget(const std::string& id, const std::string& sceneText) {
    auto* obj = engine.CreateObject("Label_" + id);
    auto* text = obj->AddComponent<eng::ui::Text>();
    text->text = sceneText;
    obj->AddComponent<LocalizationTextItem_Ctrl>()->id = id;
    obj->GetComponent<LocalizationTextItem_Ctrl>()->Init();
    return text;
  }
};

struct LanguagePref {
  const char* stored;
  LanguageType expected;
};

class StoredLanguage : public LocalizationTest, public ::testing::WithParamInterface<LanguagePref> {};

TEST_P(StoredLanguage, PicksTheLanguageFromThePreference) {
  EXPECT_EQ(Service(GetParam().stored).languageType, GetParam().expected);
}

// Both the name and the number select a language: "1" and "繁中" give the same one. An unknown name
// and an unset preference both end at 简中.
INSTANTIATE_TEST_SUITE_P(Values, StoredLanguage,
                         ::testing::Values(LanguagePref{"English", LanguageType::English},
                                           LanguagePref{"1", LanguageType::繁中}, LanguagePref{"繁中", LanguageType::繁中},
                                           LanguagePref{"French", LanguageType::简中},
                                           LanguagePref{"", LanguageType::简中}));

TEST_F(LocalizationTest, TextsWithFallbackAndLineBreaks) {
  auto& loc = Service("English");
  EXPECT_EQ(loc.GetText("hello", ""), "Hello");
  // The two-line text comes back with a real CR LF and with its outer spaces kept, whereas the
  // table itself holds the escape sequence raw.
  EXPECT_EQ(loc.GetText("two", ""), " Line one\r\nline two ");
  EXPECT_EQ(loc.GetText("onlyZh", "scene text"), "scene text");  // empty cell falls back
  EXPECT_EQ(loc.GetText("missing", "scene text"), "scene text");
  EXPECT_EQ(loc.GetText("missing", ""), "");
  EXPECT_EQ(loc.GetText("hello", LanguageType::繁中), "你好");
  // With a language as second argument there is no fallback text, so a missing id is reported as
  // nullopt. The overload above answers with the fallback, even an empty one.
  EXPECT_EQ(loc.GetText("missing", LanguageType::繁中), std::nullopt);
  // Still English: asking for a 繁中 text above did not change the current language.
  EXPECT_EQ(loc.GetLanguageHeader(), "en");
  loc.SetLanguage(LanguageType::繁中);
  EXPECT_EQ(loc.GetLanguageHeader(), "zh-HK");
  EXPECT_EQ(loc.GetText("two", ""), "第一行\r\n第二行");
}

TEST_F(LocalizationTest, WidgetsFollowTheLanguageAndKeepTheirSceneTextWhenMissing) {
  auto& loc = Service("简中");
  eng::ui::Text* hello = Widget("hello", "Hi (scene)");
  eng::ui::Text* unknown = Widget("nope", "Scene only");
  eng::ui::Text* zhOnly = Widget("onlyZh", "Scene zh");
  EXPECT_EQ(hello->text, "你好");
  EXPECT_EQ(zhOnly->text, "仅中文");

  std::vector<LanguageType> heard;
  // The handler writes to a local vector by reference, so it must be unregistered under the same
  // key, 77, before the test returns.
  EventManager::Instance().Regist("SetLanguage", 77, [&](const EventArgs& a) {
    heard.push_back(std::any_cast<LanguageType>(a.at(0)));
  });
  loc.SetLanguage(LanguageType::English);
  EXPECT_EQ(hello->text, "Hello");
  EXPECT_EQ(unknown->text, "Scene only");
  // The widget showed "仅中文" before the switch, so it must go back to the text it had in the scene,
  // not keep the last one shown.
  EXPECT_EQ(zhOnly->text, "Scene zh");  // the English cell is empty
  EXPECT_EQ(heard, std::vector<LanguageType>{LanguageType::English});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "English"));
  EXPECT_EQ(engine.prefs().GetString("Language"), "简中");  // setting the language does not store it
  EventManager::Instance().UnRegist("SetLanguage", 77);
}

TEST_F(LocalizationTest, DestroyedWidgetsLeaveTheRegistry) {
  Service();
  Widget("hello", "a");
  eng::ui::Text* gone = Widget("hello", "b");
  ASSERT_EQ(LocalizationItem_Base::items().size(), 2u);
  engine.Destroy(&gone->gameObject());
  // The registry is read only after a frame has followed Destroy, which gives the removal time to
  // take effect.
  engine.Frame(prestest::kDt);
  EXPECT_EQ(LocalizationItem_Base::items().size(), 1u);
  LocalizationManager::instance()->SetLanguage(LanguageType::English);  // must not touch the destroyed one
}

TEST_F(LocalizationTest, WithoutTheServiceAWidgetShowsItsSceneText) {
  eng::ui::Text* t = Widget("hello", "Scene");
  EXPECT_EQ(t->text, "Scene");
  // The stored pointer is read directly because instance() creates the service when there is none,
  // which would spoil the check.
  EXPECT_EQ(LocalizationManager::state()._instance.get(), nullptr);  // a widget does not create it
}

}  // namespace

#include "engine/render/TextMesh.h"

namespace {

TEST_F(LocalizationTest, WorldTextMeshesAreLocalisedToo) {
  Service("English");
  auto* obj = engine.CreateObject("Sign");
  auto* mesh = obj->AddComponent<eng::TextMesh>();
  mesh->text = "scene";
  // Init is not called here: the id is set after the component is added, and the next frame does
  // the look-up.
  obj->AddComponent<LocalizationTextItem_Ctrl>()->id = "hello";
  engine.Frame(prestest::kDt);
  EXPECT_EQ(mesh->text, "Hello");
  auto* other = engine.CreateObject("Sign2")->AddComponent<eng::TextMesh>();
  other->text = "kept";
  // This id is not in the table, so the frame must leave the mesh's own text alone.
  other->gameObject().AddComponent<LocalizationTextItem_Ctrl>()->id = "nope";
  engine.Frame(prestest::kDt);
  EXPECT_EQ(other->text, "kept");
}

}  // namespace
