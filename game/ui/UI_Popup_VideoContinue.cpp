#include "game/ui/UI_Popup_VideoContinue.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/ui/PopupArgs.h"
#include "game/ui/UI_Manager.h"

TAPES_DEFINE_COMPONENT(UI_Popup_VideoContinue)

void UI_Popup_VideoContinue::SetAlpha(eng::ui::Text* t, float a) {
  if (t) t->color = {1, 1, 1, a};
}

void UI_Popup_VideoContinue::Init(const Objects& o) {
  triggerAction = popup_args::Action(o, 0);
  createMemberAction = popup_args::Action(o, 1);
  time = intervalTime;
  // A second Init starts the roll afresh: the entries handed to the last one and its built roll go,
  // so the callers' InitMember right after does not repeat them.
  if (!authoredMembers_) authoredMembers_ = memberList;
  memberList = *authoredMembers_;
  if (roll_) engine().Destroy(&roll_->gameObject());
  roll_ = {};
  if (scroll_Case) {
    if (!rollStartY_) rollStartY_ = scroll_Case->anchoredPosition.y;
    scroll_Case->anchoredPosition.y = *rollStartY_;
  }
  isCreateMemberList = false;
  canSkip = false;
  skipTime = 0;
  SetAlpha(skip_Text.get(), 0);
  SetAlpha(text.get(), 0);
  isTriggered = false;
  if (skip_Progress) skip_Progress->gameObject().SetActive(false);
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  pool->StopIE(skipTextColorIE);
  // The credits bring their own dark backdrop, and a chapter usually fades to black into them: lift the
  // mask once that fade has finished (it sets its end value after its callback), or they roll unseen.
  pool->WaitTimeToDo(*this, "", 0, nullptr, [] {
    if (UI_Manager* u = UI_Manager::instance()) u->BlackMaskPerformance(0.32f, 0);
  });
  float span = time;
  // The title: in over one interval, out over the next, then one blank interval before the roll.
  pool->KeepTimeToDo(
      *this, introIE, span, nullptr,
      [this, span](float r) {
        SetAlpha(text.get(), 1 - r / span);
        return true;
      },
      [this, span] {
        SetAlpha(text.get(), 1);
        IEPool_Manager::instance()->KeepTimeToDo(
            *this, introIE, span, nullptr,
            [this, span](float r) {
              SetAlpha(text.get(), r / span);
              return true;
            },
            [this, span] {
              SetAlpha(text.get(), 0);
              IEPool_Manager::instance()->WaitTimeToDo(*this, introIE, span, nullptr, [this] {
                if (createMemberAction) createMemberAction();
                SetMember();
                isCreateMemberList = true;
                canSkip = true;
                if (held_) OnTriggerEnter();  // the button said "hold" all along: a held press counts
              });
            });
      });
}

// Appends, so repeated calls extend the list.
void UI_Popup_VideoContinue::InitMember(const std::vector<std::string>& members) {
  memberList.insert(memberList.end(), members.begin(), members.end());
}

void UI_Popup_VideoContinue::SetMember() {
  if (!text_Prefab || !scroll_Case) return;
  eng::SceneObject* o = engine().Instantiate(text_Prefab->gameObject(), &scroll_Case->transform());
  auto* label = o ? o->GetComponent<eng::ui::Text>() : nullptr;
  if (!label) return;
  roll_ = label;
  o->SetActive(true);
  auto* rt = o->GetComponent<eng::ui::RectTransform>();
  if (rt && create_Point) rt->anchoredPosition = create_Point->anchoredPosition;
  std::string all;
  for (const auto& m : memberList) all += m + "\r\n\r\n\r\n";
  label->text = all;
  if (rt) rt->SetSizeWithCurrentAnchors(1, label->preferredHeight());
}

void UI_Popup_VideoContinue::Update() {
  float dt = engine().time().deltaTime;
  if (scroll_Case) scroll_Case->anchoredPosition.y += scrollSpeed * dt;
  // The active state of skip_Progress doubles as the "being held" flag.
  if (skip_Progress && skip_Progress->gameObject().activeSelf()) {
    skipTime += dt;
    skip_Progress->fillAmount = eng::Clamp01(skipTime);
    // skipTime keeps growing while the control is held; isTriggered limits the action to one run
    // per Init.
    if (skipTime >= 1 && !isTriggered) {
      isTriggered = true;
      if (triggerAction) triggerAction();
    }
  }
}

void UI_Popup_VideoContinue::FadeSkipText(float to) {
  if (!skip_Text) return;
  float from = skip_Text->color.a;
  float length = std::abs(to - from) * kSkipFade;
  if (IEPool_Manager* pool = IEPool_Manager::instance())
    pool->KeepTimeToDo(
        *this, skipTextColorIE, length, nullptr,
        [this, from, to, length](float r) {
          SetAlpha(skip_Text.get(), from + (to - from) * eng::Clamp01(1 - r / length));
          return true;
        },
        [this, to] { SetAlpha(skip_Text.get(), to); });
}

void UI_Popup_VideoContinue::OnTriggerEnter() {
  held_ = true;
  if (!canSkip) return;
  if (skip_Progress && !skip_Progress->gameObject().activeSelf()) {
    skip_Progress->gameObject().SetActive(true);
    skipTime = 0;
    skip_Progress->fillAmount = 0;
  }
  FadeSkipText(1);
}

void UI_Popup_VideoContinue::OnTriggerExit() {
  held_ = false;
  if (skip_Progress) skip_Progress->gameObject().SetActive(false);
  FadeSkipText(0);
}

void UI_Popup_VideoContinue::OnDestroy() {
  UI_Popup_Base<UI_Popup_VideoContinue>::OnDestroy();
}
