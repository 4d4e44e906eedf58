#include "screens/menu_ctrl.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/slot_credit.h"
#include "machines/machine_catalog.h"
#include "platform/ads/ads_service.h"
#include "platform/app/app.h"
#include "platform/log.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/dont_destroy.h"
#include "shell/game01_audio.h"
#include "shell/settings.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

// The menu shows every text it builds in this language.
constexpr int kMenuLanguage = 1;

constexpr Color kOpen{1, 1, 1, 1.0f};
constexpr Color kClosed{1, 1, 1, 0.3f};

void Put(Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

std::string Translated(const std::string& three) {
  return TextLang::TranslateText(three, kMenuLanguage);
}

std::string OnlyBelowText() {
  const std::string n = std::to_string(SlotCredit::minCreditToFreeAdd);
  return "Only when less than " + n + "." + "|Somente quando menor que " + n + "." +
         "|Solo cuando menos que " + n + ".";
}

// Shows an offer: its state text, its button label dimmed when closed, the button pressable only
// when open.
void ShowOffer(Text* state, Text* label, Button* button, const std::string& stateText,
               const std::string& labelText, bool open) {
  Put(state, Translated(stateText));
  Put(label, Translated(labelText));
  if (label) label->color = open ? kOpen : kClosed;
  if (button) button->interactable = open;
}

}  // namespace

MenuCtrl::MenuCtrl() : self_(std::make_shared<MenuCtrl*>(this)) {}

MenuCtrl::~MenuCtrl() = default;

void MenuCtrl::Start() {
  const std::pair<const char*, const void*> refs[] = {{"scrMainMenu", scrMainMenu},
                                                      {"scrMoreCredit", scrMoreCredit},
                                                      {"txtCreditMM", txtCreditMM},
                                                      {"txtCreditMC", txtCreditMC},
                                                      {"lblFreeMessage", lblFreeMessage},
                                                      {"txtFreeCredit", txtFreeCredit},
                                                      {"lblFreeCredit", lblFreeCredit},
                                                      {"btFreeCredit", btFreeCredit},
                                                      {"txtVideoCredit", txtVideoCredit},
                                                      {"lblVideoCredit", lblVideoCredit},
                                                      {"btVideoCredit", btVideoCredit},
                                                      {"lblDebug", lblDebug},
                                                      {"audioCtrl", audioCtrl}};
  for (const auto& [name, ref] : refs)
    if (!ref) GetLog().Write(GetNode().Path() + ": MenuCtrl has no " + name);

  AdsCtrl::Init();
  if (AdsCtrl::data) GetLog().Write("AD: " + AdsCtrl::data->debugMessage);
  dontDestroy = DontDestroy::Get(dontDestroyTemplate);
  Put(txtStoreNotice, Translated(AppServices::Current().TakeStoreNotice()));
  StartRoutine("InitAgain", InitAgain());
  OnMainMenuClick(false);
  AdsCtrl::ShowBanner();
  if (audioCtrl) audioCtrl->PlayMusic(audioCtrl->sndMusic);
}

Routine MenuCtrl::InitAgain() {
  // A second try for advertising, a few frames in, when the first one stopped part-way.
  for (int i = 0; i < 3; ++i) co_await Wait(0.05);
  AdsCtrl::Init();
  AdsCtrl::ShowBanner();
}

void MenuCtrl::Update(float dt) {
  if (!scrMoreCredit || !scrMoreCredit->ActiveSelf()) return;
  updateTimer += dt;
  if (updateTimer > 1.0f) {
    updateTimer = 0;
    UpdateFreeBox();
  }
}

double MenuCtrl::NextUpdateIn() const {
  // The offers' clocks tick only while the more-credit screen is up.
  if (!scrMoreCredit || !scrMoreCredit->ActiveSelf()) return kForever;
  return std::max(0.0, 1.0 - double(updateTimer));
}

void MenuCtrl::OnKey(const KeyEvent& key) {
  if (key.repeat) return;
  // The ad on screen has the player's attention; keys must not leave the menu under it.
  if (AdsService* ads = AdsCtrl::Service(); ads && ads->FullScreenShowing()) return;
  const bool onMain = scrMainMenu && scrMainMenu->ActiveSelf();
  if (key.key == Key::Escape) {
    if (onMain) {
      OnExitClick();
    } else {
      OnMainMenuClick(false);
      if (audioCtrl) audioCtrl->PlayClip(audioCtrl->sndBack);
    }
    return;
  }
  if (onMain && key.key >= Key::Digit1 && key.key <= Key::Digit4)
    OnGameClick(int(key.key) - int(Key::Digit1));
  if (onMain && key.key == Key('S') && !key.alt && !key.ctrl) OnSettingsClick();
}

SlotCredit* MenuCtrl::Wallet() const {
  return dontDestroy ? dontDestroy->slotCredit.get() : nullptr;
}

uint32_t MenuCtrl::Balance() const {
  const SlotCredit* wallet = Wallet();
  return wallet ? wallet->credit : 0;
}

void MenuCtrl::ButtonSound(float volume) {
  if (audioCtrl) audioCtrl->PlayButton({}, volume);
}

void MenuCtrl::PaySound() {
  if (audioCtrl) audioCtrl->PlayClip(audioCtrl->sndPay, 1.0f);
}

void MenuCtrl::OnMainMenuClick(bool sound) {
  if (sound) ButtonSound(0.5f);
  if (scrMainMenu) scrMainMenu->Show();
  if (scrMoreCredit) scrMoreCredit->Hide();
  Put(txtCreditMM, std::to_string(Balance()));
}

void MenuCtrl::OnMoreCreditClick() {
  Put(lblDebug, "");
  ButtonSound(0.5f);
  if (scrMainMenu) scrMainMenu->Hide();
  if (scrMoreCredit) scrMoreCredit->Show();
  MoreCreditRefresh();
}

void MenuCtrl::MoreCreditRefresh() {
  Put(txtCreditMC, std::to_string(Balance()));
  UpdateFreeBox();
  UpdateVideoBox();
}

std::string MenuCtrl::DurationText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  std::string text = two((seconds % 3600) / 60) + "m" + two(seconds % 60) + "s";
  if (seconds >= 3600) text = std::to_string(seconds / 3600) + "h" + text;
  return text;
}

void MenuCtrl::UpdateFreeBox() {
  SlotCredit* wallet = Wallet();
  const int64_t wait = wallet ? wallet->FreeCreditWait() : 0;
  std::string state;
  std::string label = "Wait|Aguarde|Espere";
  bool open = false;
  if (!wallet || Balance() >= SlotCredit::minCreditToFreeAdd) {
    state = OnlyBelowText();
  } else if (wait < 1) {
    const std::string f = std::to_string(SlotCredit::freeCreditToAdd);
    state = "Take " + f + " free credits." + "|Pegue " + f + " créditos grátis." + "|Tomar " + f +
            " creditos gratis.";
    label = "Take|Resgatar|Tomar";
    open = true;
  } else {
    const std::string t = DurationText(wait);
    state = "Please, wait " + t + "|Por favor, aguarde " + t + "|Por favor, espere " + t;
  }
  Put(lblFreeMessage,
      Translated("You can get free credits each 12 hours.See how long to wait for more:"
                 "|Você pode solicitar crédito grátis a cada 12 horas.Veja quanto tempo você "
                 "precisa esperar:"
                 "|Puedes solicitar crédito gratis cada 12 horas.Vea cuánto tiempo debe esperar:"));
  ShowOffer(txtFreeCredit, lblFreeCredit, btFreeCredit, state, label, open);
}

void MenuCtrl::UpdateVideoBox() {
  // Asked first, whatever the balance: it also asks for a new video when there is none.
  const bool ready = AdsCtrl::HasVideoRewarded();
  std::string state;
  std::string label = "Wait|Aguarde|Espere";
  bool open = false;
  if (!Wallet() || Balance() >= SlotCredit::minCreditToFreeAdd) {
    state = OnlyBelowText();
  } else if (ready) {
    const std::string r = std::to_string(SlotCredit::rewardCreditToAdd);
    state = "Watch a video for " + r + " free credits." + "|Assista um vídeo para " + r +
            " créditos grátis." + "|Ver un video para " + r + " creditos gratis.";
    label = "Watch|Assista|Ver";
    open = true;
  } else {
    state = "No video available.|Sem vídeo disponível.|No hay vídeo disponible.";
    label = "Try Later|Tente mais tarde|Tente mais tarde";
  }
  ShowOffer(txtVideoCredit, lblVideoCredit, btVideoCredit, state, label, open);
}

void MenuCtrl::OnFreeCreditClick() {
  SlotCredit* wallet = Wallet();
  if (!wallet) return;
  if (wallet->FreeCreditWait() != 0 || wallet->credit >= SlotCredit::minCreditToFreeAdd) return;
  PaySound();
  wallet->AddFreeCredit();
  MoreCreditRefresh();
}

void MenuCtrl::OnWatchVideoClick() {
  if (!AdsCtrl::HasVideoRewarded() || !Wallet() || Balance() >= SlotCredit::minCreditToFreeAdd)
    return;
  ButtonSound(0.5f);
  // The video may end after this menu is gone (another scene loaded under it): then the callback
  // finds no menu and does nothing.
  std::weak_ptr<MenuCtrl*> self = self_;
  AdsCtrl::ShowVideoReward([self](bool rewared) {
    if (auto menu = self.lock()) (*menu)->OnVideoRewardEnd(rewared);
  });
  UpdateFreeBox();
}

void MenuCtrl::OnVideoRewardEnd(bool rewared) {
  GetLog().Write(std::string("Rewarded ") + (rewared ? "True" : "False"));
  if (!rewared) return;
  SlotCredit* wallet = Wallet();
  if (!wallet) return;
  PaySound();
  wallet->AddRewardCredit();
  MoreCreditRefresh();
}

void MenuCtrl::OnMoreGamesClick() {
  ButtonSound(1.0f);
  // App::OpenUrl hands only https:// addresses to the system, without a shell.
  if (App* app = GetApp()) app->OpenUrl(Settings::Current().storeUrl);
}

void MenuCtrl::OnFacebookClick() {
  ButtonSound(1.0f);
}

void MenuCtrl::OnGameClick(int id) {
  const MachineEntry* machine = MachineAt(id);
  if (machine == nullptr) return;
  AdsCtrl::HideBanner();
  ButtonSound(0.5f);
  if (App* app = GetApp()) app->LoadScene(machine->scene);
}

void MenuCtrl::OnSettingsClick() {
  AdsCtrl::HideBanner();
  ButtonSound(0.5f);
  if (App* app = GetApp()) app->LoadScene("Settings");
}

void MenuCtrl::OnExitClick() {
  ButtonSound(0.5f);
  if (App* app = GetApp()) app->RequestQuit();
}

void MenuCtrl::DebugAds() {
  if (!AdsCtrl::data) {
    Put(lblDebug, "null");
    return;
  }
  Put(lblDebug, AdsCtrl::data->debugMessage + " " + AdsCtrl::GetWorkingString());
}

}  // namespace fr
