/*
 * Provides simulated ad networks, an account service and an age check that share one settings
 * object, filled from a JSON file and then a flag. Requests hand their delayed answers to
 * SimulatedPlatform_Ctrl::Post, and its Update runs them once their time has come. Show and Login
 * also open a screen from a template, whose callbacks carry the result back. The age check asks
 * the account service for the age, so both must share the same instance. Posted answers capture
 * their service as a raw pointer, so a service must stay alive until they have run.
 */
#include "game/services/SimulatedServices.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "game/services/PlatformServices.h"
#include "game/services/SimulatedScreens.h"

TAPES_DEFINE_COMPONENT(SimulatedPlatform_Ctrl)

using nlohmann::json;

// ---- settings

namespace {
// Returns whether the text was understood; out keeps its old value otherwise. The match is
// case-sensitive, so "True" is refused.
bool ParseBool(const std::string& v, bool& out) {
  if (v == "true" || v == "1" || v == "yes") return out = true, true;
  if (v == "false" || v == "0" || v == "no") return out = false, true;
  return false;
}
// The whole text must be used up by the number: "5s" fails, and so does "1.5" for an int, because
// reading stops at the point.
template <class N>
bool ParseNum(const std::string& v, N& out) {
  std::istringstream in(v);
  N n{};
  if (!(in >> n) || !in.eof()) return false;
  out = n;
  return true;
}
// Splits on '/', so "1/2/3" gives three codes. An empty text gives an empty list and succeeds,
// which clears the codes, while "1//2" fails on its empty item.
bool ParseCodes(const std::string& v, std::vector<int>& out) {
  std::vector<int> codes;
  std::istringstream in(v);
  std::string item;
  while (std::getline(in, item, '/')) {
    int c = 0;
    if (!ParseNum(item, c)) return false;
    codes.push_back(c);
  }
  out = codes;
  return true;
}
// One setting by key; false when the key is unknown or the value does not fit it.
bool Apply(SimulatedServiceSettings& s, const std::string& key, const std::string& v) {
  if (key == "ads.fill") return ParseBool(v, s.adFill);
  if (key == "ads.failOpen") return ParseBool(v, s.adFailOpen);
  // The range is tested after the field has been written, so a refused value such as -1 is left in
  // s. Callers must therefore work on a copy and drop it on false.
  if (key == "ads.loadSeconds") return ParseNum(v, s.adLoadSeconds) && s.adLoadSeconds >= 0;
  if (key == "ads.videoSeconds") return ParseNum(v, s.adVideoSeconds) && s.adVideoSeconds > 0;
  if (key == "ads.loadErrorCode") return ParseNum(v, s.adLoadErrorCode);
  if (key == "account.loginSeconds") return ParseNum(v, s.loginSeconds) && s.loginSeconds >= 0;
  if (key == "account.tokenValid") return ParseBool(v, s.tokenValid);
  if (key == "account.failCode") return ParseNum(v, s.loginFailCode);
  if (key == "account.age") return ParseNum(v, s.accountAge) && s.accountAge >= 0 && s.accountAge < 150;
  if (key == "antiAddiction.seconds") return ParseNum(v, s.checkSeconds) && s.checkSeconds >= 0;
  // -1 is allowed and makes Startup read the local clock.
  if (key == "antiAddiction.hour") return ParseNum(v, s.hour) && s.hour >= -1 && s.hour < 24;
  if (key == "antiAddiction.codes") return ParseCodes(v, s.checkCodes);
  return false;
}
}  // namespace

bool SimulatedServiceSettings::ApplyJson(const std::string& text, std::string& error) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", false;
  // Changes collect in a copy that replaces this object only at the end, so one bad setting leaves
  // all of them as they were.
  SimulatedServiceSettings next = *this;
  // Either nested ({"ads": {"fill": false}}) or flat ({"ads.fill": false}).
  std::vector<std::pair<std::string, const json*>> items;
  for (auto& [k, v] : j.items()) {
    if (v.is_object())
      for (auto& [k2, v2] : v.items()) items.push_back({k + "." + k2, &v2});
    else
      items.push_back({k, &v});
  }
  for (auto& [key, v] : items) {
    std::string value;
    if (v->is_string()) value = v->get<std::string>();
    else if (v->is_array()) {
      // An array becomes the text form ParseCodes reads: [1,2] turns into "1/2".
      for (const json& c : *v) value += (value.empty() ? "" : "/") + c.dump();
    } else value = v->dump();
    if (!Apply(next, key, value)) return error = "bad setting \"" + key + "\"", false;
  }
  *this = next;
  return true;
}

bool SimulatedServiceSettings::ApplyFlag(const std::string& text, std::string& error) {
  SimulatedServiceSettings next = *this;
  std::istringstream in(text);
  std::string item;
  // The comma separates settings, which is why a list of codes uses '/':
  // "ads.fill=0,antiAddiction.codes=1/2" holds two settings.
  while (std::getline(in, item, ',')) {
    if (item.empty()) continue;
    auto eq = item.find('=');
    if (eq == std::string::npos || !Apply(next, item.substr(0, eq), item.substr(eq + 1)))
      return error = "bad setting \"" + item + "\"", false;
  }
  *this = next;
  return true;
}

void InstallSimulatedServices(const std::filesystem::path& dataDir, const std::string& flag) {
  SimulatedServiceSettings s;
  std::filesystem::path file = dataDir / "services.json";
  std::error_code ec;
  if (!dataDir.empty() && std::filesystem::exists(file, ec)) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!s.ApplyJson(text.str(), error)) eng::Log::Warn("services.json ignored: " + error);
  }
  std::string error;
  // The flag comes after the file, so it wins where both name a setting. A refused file or flag is
  // dropped whole with a warning, and the other still counts.
  if (!flag.empty() && !s.ApplyFlag(flag, error)) eng::Log::Warn("--services ignored: " + error);
  if (!dataDir.empty()) s.sessionFile = dataDir / "services-session.json";
  InstallSimulatedServices(s);
}

void InstallSimulatedServices(const SimulatedServiceSettings& settings) {
  // The services share this one copy, so a change made through it, such as Startup using up a
  // code, is seen by the others.
  auto s = std::make_shared<SimulatedServiceSettings>(settings);
  PlatformServices::InstallAdNetwork(AdProvider::TapAd, std::make_shared<SimulatedAdNetwork>("TapAd", s));
  PlatformServices::InstallAdNetwork(AdProvider::GoogleAdMob, std::make_shared<SimulatedAdNetwork>("AdMob", s));
  auto account = std::make_shared<SimulatedAccountService>(s);
  PlatformServices::InstallAccount(account);
  PlatformServices::InstallAntiAddiction(std::make_shared<SimulatedAntiAddictionService>(s, account));
}

// ---- the clock of the answers

void SimulatedPlatform_Ctrl::Post(float seconds, std::function<void()> answer) {
  // The component must exist before a service is asked for anything; without it the answer is
  // dropped and neither callback runs.
  SimulatedPlatform_Ctrl* p = instance();
  if (!p) return;
  // Real time is used so that answers still arrive while a video holds the game's time scale at 0.
  p->queue_.push_back({p->engine().time().unscaledTime + std::max(0.0f, seconds), std::move(answer)});
}

void SimulatedPlatform_Ctrl::Update() {
  double now = engine().time().unscaledTime;
  std::vector<Item> due;
  // Due items leave the queue before they run, because an answer may post again and grow queue_.
  // Such a new item waits for a later Update even with no delay. The stable split keeps posting
  // order: items posted for 0.3 and then 0.1 seconds, both due in one long frame, run in that
  // order.
  auto split = std::stable_partition(queue_.begin(), queue_.end(), [now](const Item& i) { return i.due > now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
  queue_.erase(split, queue_.end());
  for (Item& i : due) i.fn();
}

namespace {
// A copy of a simulated screen's template over everything, kept across scene loads until it closes.
template <class T>
T* OpenScreen() {
  // Null means no engine, no template or no component of type T on its root object; callers turn
  // it into a failure answer.
  eng::Engine* e = eng::Engine::Current();
  if (!e) return nullptr;
  eng::SceneObject* o = e->InstantiateTemplate(T::templatePath);
  if (!o) return nullptr;
  e->DontDestroyOnLoad(o);
  return o->template GetComponent<T>();
}
}  // namespace

// ---- ads

SimulatedAdNetwork::SimulatedAdNetwork(std::string name, std::shared_ptr<SimulatedServiceSettings> settings)
    : name_(std::move(name)), settings_(std::move(settings)) {}

void SimulatedAdNetwork::Initialize(const AdNetworkConfig& c, std::function<void()> done) {
  config = c;
  if (initialized_) {
    SimulatedPlatform_Ctrl::Post(0, std::move(done));
    return;
  }
  // Calls made while the start is under way join the waiters, so one start answers them all.
  initWaiters_.push_back(std::move(done));
  if (initializing_) return;
  initializing_ = true;
  SimulatedPlatform_Ctrl::Post(0.1f, [this] {
    initialized_ = true;
    // The list is moved out first, so a waiter that calls Initialize again does not alter the list
    // being walked; it takes the already-initialized path.
    auto waiters = std::move(initWaiters_);
    initWaiters_.clear();
    for (auto& w : waiters)
      if (w) w();
  });
}

void SimulatedAdNetwork::Load(const std::string& slotId, std::function<void(const RewardedVideo&)> loaded,
                              std::function<void(int, const std::string&)> failed) {
  ++loads;
  lastSlot = slotId;
  if (eng::Engine* e = eng::Engine::Current()) loadTimes.push_back(e->time().unscaledTime);
  // adFill and the error code are read when the delay ends, so a setting changed during the wait
  // decides the result.
  SimulatedPlatform_Ctrl::Post(settings_->adLoadSeconds, [this, slotId, loaded, failed] {
    if (!settings_->adFill) {
      if (failed) failed(settings_->adLoadErrorCode, "no fill");
      return;
    }
    // Braced initialisers run left to right, so the text sees the raised number: with nextId_ at
    // 4, both the id and the text carry 5.
    RewardedVideo v{++nextId_, name_ + " sponsor card #" + std::to_string(nextId_) + " for " + slotId};
    videos_.push_back(v.id);
    if (loaded) loaded(v);
  });
}

// A video can be shown from the moment it loads until Show or Dispose removes its id.
bool SimulatedAdNetwork::CanShow(const RewardedVideo& video) const {
  return std::find(videos_.begin(), videos_.end(), video.id) != videos_.end();
}

void SimulatedAdNetwork::Show(const RewardedVideo& video, RewardedVideoNotices notices) {
  ++shows;
  // This must be asked before Dispose, which removes the id and would make every video look
  // unknown.
  bool known = CanShow(video);
  Dispose(video);  // a video plays once
  SimulatedAdVideo_Ctrl* screen = known && !settings_->adFailOpen ? OpenScreen<SimulatedAdVideo_Ctrl>() : nullptr;
  if (!screen) {
    // An unknown video, adFailOpen and a missing screen end alike: failed, then closed, posted so
    // that they arrive after Show has returned.
    SimulatedPlatform_Ctrl::Post(0, [notices] {
      if (notices.failed) notices.failed("the video could not open");
      if (notices.closed) notices.closed();
    });
    return;
  }
  if (notices.shown) notices.shown();
  screen->Begin(settings_->adVideoSeconds, std::move(notices));
}

void SimulatedAdNetwork::Dispose(const RewardedVideo& video) {
  videos_.erase(std::remove(videos_.begin(), videos_.end(), video.id), videos_.end());
}

// ---- account

namespace {
// The prefix is hashed with the name, giving one player different union, open and token ids. Only
// the name and age are saved, so changing a prefix or constant changes the ids of a restored
// account.
std::string IdOf(const std::string& prefix, const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a: the same name is the same account in every run
  for (unsigned char c : prefix + name) h = (h ^ c) * 1099511628211ull;
  std::ostringstream o;
  o << std::hex << h;
  return o.str();
}
}  // namespace

SimulatedAccountService::SimulatedAccountService(std::shared_ptr<SimulatedServiceSettings> settings)
    : settings_(std::move(settings)) {
  if (settings_->sessionFile.empty()) return;
  std::ifstream in(settings_->sessionFile);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // Parsing without exceptions turns broken text into a value that is not an object, so a damaged
  // file simply means signed out.
  json j = json::parse(text.str(), nullptr, false);
  if (j.is_object() && j.value("name", "") != "") {
    session_.name = j.value("name", "");
    // A file without an age gives -1, which Decide answers with kAuthenticateAgain.
    session_.age = j.value("age", -1);
    session_.unionid = IdOf("union:", session_.name);
    session_.openid = IdOf("open:", session_.name);
  }
}

// Writes a sibling file and renames it over the session file, so the old session is not
// overwritten in place. The inner block closes the stream before the rename. With no name it
// writes "{}", which the constructor reads as signed out.
void SimulatedAccountService::Save() const {
  if (settings_->sessionFile.empty()) return;
  std::filesystem::path tmp = settings_->sessionFile;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (session_.name.empty()) out << "{}";
    else out << json{{"name", session_.name}, {"age", session_.age}}.dump();
    if (!out) return;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, settings_->sessionFile, ec);
}

void SimulatedAccountService::Init(const std::string& id) { clientId = id; }

void SimulatedAccountService::Login(std::function<void(const AccessToken&)> success, Failed failed) {
  ++requests;
  ++logins;
  // A non-zero code fails the login without opening the sheet.
  if (settings_->loginFailCode != 0) {
    int code = settings_->loginFailCode;
    SimulatedPlatform_Ctrl::Post(settings_->loginSeconds, [failed, code] {
      if (failed) failed(code, "the sign-in failed");
    });
    return;
  }
  SimulatedSignIn_Ctrl* sheet = OpenScreen<SimulatedSignIn_Ctrl>();
  if (!sheet) {
    SimulatedPlatform_Ctrl::Post(0, [failed] {
      if (failed) failed(-1, "no sign-in sheet");
    });
    return;
  }
  sheet->Begin(
      settings_->accountAge,
      [this, success](const std::string& name, int age) {
        // The session changes only when this second wait is over, so until then the other calls
        // still see the previous account. SignedIn runs before success, so the handler can already
        // ask for the new profile.
        SimulatedPlatform_Ctrl::Post(settings_->loginSeconds, [this, success, name, age] {
          SignedIn(name, age);
          if (success) success(AccessToken{IdOf("token:", name)});
        });
      },
      [failed] {
        SimulatedPlatform_Ctrl::Post(0.1f, [failed] {
          if (failed) failed(AccountResult::kCancelled, "the player cancelled the sign-in");
        });
      });
}

void SimulatedAccountService::SignedIn(const std::string& name, int age) {
  // The values are positional and must follow the session's field order: name, unionid, openid,
  // age.
  session_ = {name, IdOf("union:", name), IdOf("open:", name), age};
  Save();
}

AccountProfile SimulatedAccountService::Profile() const {
  AccountProfile p;
  p.name = session_.name;
  p.unionid = session_.unionid;
  p.openid = session_.openid;
  p.email = IdOf("mail:", session_.name) + "@players.invalid";
  return p;
}

void SimulatedAccountService::CurrentAccessToken(std::function<void(const AccessToken&)> success, Failed failed) {
  ++requests;
  SimulatedPlatform_Ctrl::Post(settings_->loginSeconds, [this, success, failed] {
    // The session is checked when the answer falls due, so a Logout during the wait yields "not
    // signed in". The token is derived from the name and equals the one Login gave.
    if (session() && settings_->tokenValid) {
      if (success) success(AccessToken{IdOf("token:", session_.name)});
    } else if (failed) {
      failed(-1, session() ? "the session has expired" : "not signed in");
    }
  });
}

void SimulatedAccountService::CurrentProfile(std::function<void(const AccountProfile*)> answer) {
  ++requests;
  SimulatedPlatform_Ctrl::Post(settings_->loginSeconds, [this, answer] {
    AccountProfile p = Profile();
    // The profile is a local, so the pointer holds only during the callback and a receiver must
    // copy what it keeps. It is null when nobody is signed in.
    if (answer) answer(session() ? &p : nullptr);
  });
}

void SimulatedAccountService::RefreshProfile(std::function<void(const AccountProfile*)> answer) {
  CurrentProfile(std::move(answer));
}

// Takes effect at once, with no posted answer, and saves the empty session so the next run also
// starts signed out.
void SimulatedAccountService::Logout() {
  ++logouts;
  session_ = {};
  Save();
}

int SimulatedAccountService::AgeOf(const std::string& unionid) const {
  // Only the signed-in account has a known age; another id gives -1.
  return session() && session_.unionid == unionid ? session_.age : -1;
}

// ---- anti-addiction

SimulatedAntiAddictionService::SimulatedAntiAddictionService(std::shared_ptr<SimulatedServiceSettings> settings,
                                                             std::shared_ptr<SimulatedAccountService> account)
    : settings_(std::move(settings)), account_(std::move(account)) {}

void SimulatedAntiAddictionService::Init(const std::string& id, bool switchAccount, bool ageRange, Result onResult) {
  gameId = id;
  showSwitchAccount = switchAccount;
  useAgeRange = ageRange;
  // There is one result handler, and a later Init replaces it. Startup reads it when the check
  // ends, not when it begins.
  onResult_ = std::move(onResult);
}

// At age 17, hour 20 admits and hour 21 gives kNotNow; at 18 the hour no longer matters.
int SimulatedAntiAddictionService::Decide(int age, int hour) {
  if (age < 0) return AntiAddictionResult::kAuthenticateAgain;  // no real-name record for this account
  if (age >= 18) return AntiAddictionResult::kAdmitted;
  return hour == 20 ? AntiAddictionResult::kAdmitted : AntiAddictionResult::kNotNow;  // minors: 20:00-21:00
}

void SimulatedAntiAddictionService::Startup(const std::string& userId) {
  ++startups;
  SimulatedPlatform_Ctrl::Post(settings_->checkSeconds, [this, userId] {
    int code;
    // Scripted codes are used up one per check: with 1/2 the first check answers 1, the second 2,
    // and the third is decided by age and hour.
    if (!settings_->checkCodes.empty()) {
      code = settings_->checkCodes.front();
      settings_->checkCodes.erase(settings_->checkCodes.begin());
    } else {
      int hour = settings_->hour;
      if (hour < 0) {
        std::time_t now = std::time(nullptr);
        std::tm* t = std::localtime(&now);
        // If the local time cannot be had, noon is assumed, which turns minors away.
        hour = t ? t->tm_hour : 12;
      }
      code = Decide(account_ ? account_->AgeOf(userId) : -1, hour);
    }
    const char* extra = code == AntiAddictionResult::kAdmitted     ? "admitted"
                        : code == AntiAddictionResult::kNotNow     ? "outside the hours allowed for this account"
                        : code == AntiAddictionResult::kAuthenticateAgain ? "authenticate again"
                                                                    : "check failed";
    if (onResult_) onResult_(code, extra);
  });
}

// Only counts the call; a check already posted still delivers its result.
void SimulatedAntiAddictionService::Exit() { ++exits; }
