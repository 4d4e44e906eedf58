/*
 * Runs the menu scene: the main screen with its machine choices, the more-credit screen with its
 * two offers, the notices and the quit dialog. Start fetches the shared wallet before it shows a
 * balance, and each later display reads that wallet anew. Update refreshes the free offer about
 * once a second while its screen is up. A grant changes the wallet first, and the counting number
 * is only a show after it. Scene changes go through LeaveFor, which ends the advertising retry and
 * hides the banner first.
 */
#include "screens/menu_ctrl.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/slot_credit.h"
#include "machines/machine_catalog.h"
#include "platform/ads/ads_service.h"
#include "platform/app/app.h"
#include "platform/log.h"
#include "screens/screen_text.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/dont_destroy.h"
#include "shell/game01_audio.h"
#include "shell/motion.h"
#include "shell/settings.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

// The menu shows every text it builds in this language.
constexpr int kMenuLanguage = 1;

constexpr Color kOpen{1, 1, 1, 1.0f};
constexpr Color kClosed{1, 1, 1, 0.3f};

// How long a notice about a press stays up.
constexpr double kNoticeSeconds = 3.5;
// Texts carry English, Portuguese and Spanish in this order, split by '|'. A string built from
// parts must keep both separators.
constexpr const char* kPageNotOpened =
    "The page could not be opened.|Não foi possível abrir a página.|No se pudo abrir la página.";

std::string Translated(const std::string& three) {
  return TextLang::TranslateText(three, kMenuLanguage);
}

// Takes the limit from the constant that the offers test, so text and rule cannot drift apart.
std::string OnlyBelowText() {
  const std::string n = std::to_string(SlotCredit::minCreditToFreeAdd);
  return "Only when less than " + n + "." + "|Somente quando menor que " + n + "." +
         "|Solo cuando menos que " + n + ".";
}

// Shows an offer: its state text, its button label dimmed when closed, the button pressable only
// when open.
void ShowOffer(Text* state, Text* label, Button* button, const std::string& stateText,
               const std::string& labelText, bool open) {
  // Both texts arrive in all three languages and are translated here, so callers must not
  // translate them first.
  Put(state, Translated(stateText));
  Put(label, Translated(labelText));
  if (label) label->color = open ? kOpen : kClosed;
  if (button) button->interactable = open;
}

}  // namespace

// The shared pointer holds only the menu's address. It dies with the menu, which is how a late
// video callback learns that the menu is gone.
MenuCtrl::MenuCtrl() : self_(std::make_shared<MenuCtrl*>(this)) {}

MenuCtrl::~MenuCtrl() = default;

void MenuCtrl::Start() {
  // A missing reference is only logged and the menu still starts, which is why later code tests
  // these pointers before use. The void pointers let one list hold different types.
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
  // Must come before OnMainMenuClick below, which shows the balance: without this object Wallet()
  // is null and the balance reads 0.
  dontDestroy = DontDestroy::Get(dontDestroyTemplate);
  // Kept in a member because a passing notice replaces it on screen and NoticeFor puts it back
  // afterwards.
  storeNotice_ = Translated(AppServices::Current().TakeStoreNotice());
  SetNotice(storeNotice_);
  if (dlgQuit) dlgQuit->Hide();
  if (countCreditMC) {
    // The coins ring for as long as the number counts.
    countCreditMC->onCounting = [this](bool counting) {
      if (!audioCtrl) return;
      if (counting)
        audioCtrl->PlayLoop(audioCtrl->sndPay, 0.6f);
      else
        audioCtrl->StopLoop();
    };
  }
  // The handle is kept so that LeaveFor can stop the retry.
  initAgainRoutine_ = StartRoutine("InitAgain", InitAgain());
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

// The timer stands still while the more-credit screen is hidden. Only the free offer is refreshed,
// as it shows a running clock; refreshing the video offer here would also ask for a video every
// second.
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
  // With 0.4 s on the timer the next refresh is due in 0.6 s. The clamp keeps a timer past one
  // second from giving a negative wait.
  return std::max(0.0, 1.0 - double(updateTimer));
}

// The order of the tests sets who gets the key: first a full-screen ad, then the quit dialog, then
// the screens.
void MenuCtrl::OnKey(const KeyEvent& key) {
  if (key.repeat) return;
  // The ad on screen has the player's attention; keys must not leave the menu under it.
  if (AdsService* ads = AdsCtrl::Service(); ads && ads->FullScreenShowing()) return;
  // While the dialog is up it takes each key: Escape and Enter confirm quitting, and the rest are
  // dropped so that no game starts behind it.
  if (QuitAsked()) {
    if (key.key == Key::Escape || key.key == Key::Enter) OnQuitClick();
    return;
  }
  const bool onMain = scrMainMenu && scrMainMenu->ActiveSelf();
  if (key.key == Key::Escape) {
    if (onMain) {
      OnExitClick();
    } else {
      // Passes false so that the back sound below is not doubled by the button sound.
      OnMainMenuClick(false);
      if (audioCtrl) audioCtrl->PlayClip(audioCtrl->sndBack);
    }
    return;
  }
  // Turns the key into a zero-based index, so Digit3 gives 2. The digit keys must have consecutive
  // values.
  if (onMain && key.key >= Key::Digit1 && key.key <= Key::Digit4)
    OnGameClick(int(key.key) - int(Key::Digit1));
  if (onMain && key.key == Key('S') && !key.alt && !key.ctrl) OnSettingsClick();
}

SlotCredit* MenuCtrl::Wallet() const {
  return dontDestroy ? dontDestroy->slotCredit.get() : nullptr;
}

// Gives 0 without a wallet, which looks like a low balance. The offers therefore test Wallet()
// first, or they would open with nothing to credit.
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

// Also the way back from the more-credit screen, so the balance is written again to show credits
// granted there.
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

// Negative input counts as 0. Hours appear only from 3600 seconds on and are not padded: 3725
// gives "1h02m05s" and 59 gives "00m59s".
std::string MenuCtrl::DurationText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  std::string text = two((seconds % 3600) / 60) + "m" + two(seconds % 60) + "s";
  if (seconds >= 3600) text = std::to_string(seconds / 3600) + "h" + text;
  return text;
}

// The balance is tested before the wait, so a player at or above the limit sees the limit text
// even when the time is up. The offer opens only with a wallet, a balance below the limit and less
// than a second to wait.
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

// Follows the same limit as the free offer, with a ready video in place of the elapsed wait.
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

// Tests the conditions again, because the button shows the state of the last refresh and the
// wallet may have changed since.
void MenuCtrl::OnFreeCreditClick() {
  SlotCredit* wallet = Wallet();
  if (!wallet) return;
  if (wallet->FreeCreditWait() != 0 || wallet->credit >= SlotCredit::minCreditToFreeAdd) return;
  // Read before the grant, as the count needs the old balance to start from.
  const uint32_t before = wallet->credit;
  PaySound();
  wallet->AddFreeCredit();
  // Writes the final balance and closes the offer. CountGrant comes after it, otherwise this text
  // would overwrite the start of the count.
  MoreCreditRefresh();
  CountGrant(before);
}

void MenuCtrl::CountGrant(uint32_t before) {
  // The wallet has the credits already; the display counts them in.
  if (countCreditMC) countCreditMC->Run(before, Balance());
  if (burstCreditMC) burstCreditMC->Play();
}

// Checks the offer's conditions again at the press, since the video box is not refreshed by the
// timer.
void MenuCtrl::OnWatchVideoClick() {
  if (!AdsCtrl::HasVideoRewarded() || !Wallet() || Balance() >= SlotCredit::minCreditToFreeAdd)
    return;
  ButtonSound(0.5f);
  // The video may end after this menu is gone (another scene loaded under it): then the callback
  // finds no menu and does nothing.
  std::weak_ptr<MenuCtrl*> self = self_;
  // The callback captures the weak pointer by value, so it neither keeps the menu's marker alive
  // nor touches a destroyed menu.
  AdsCtrl::ShowVideoReward([self](bool rewared) {
    if (auto menu = self.lock()) (*menu)->OnVideoRewardEnd(rewared);
  });
  UpdateFreeBox();
}

// Can be called with true while the video is still on screen and with false later. The first call
// credits the wallet and stores the starting balance, and the later one runs the postponed count.
// A false call with nothing postponed changes no credits.
void MenuCtrl::OnVideoRewardEnd(bool rewared) {
  GetLog().Write(std::string("Rewarded ") + (rewared ? "True" : "False"));
  if (!rewared) {
    if (countAfterVideo_) CountGrant(countFrom_);
    // Cleared so that another unrewarded end does not replay the count.
    countAfterVideo_ = false;
    return;
  }
  SlotCredit* wallet = Wallet();
  if (!wallet) return;
  const uint32_t before = wallet->credit;
  PaySound();
  wallet->AddRewardCredit();
  MoreCreditRefresh();
  // Under the video the count would go unseen: it starts when the video closes.
  if (AdsService* ads = AdsCtrl::Service(); ads && ads->FullScreenShowing()) {
    countAfterVideo_ = true;
    countFrom_ = before;
    // MoreCreditRefresh has just written the new balance. Putting the old one back lets the number
    // rise when the count starts: a balance of 20 reads 20 until then.
    Put(txtCreditMC, std::to_string(before));
  } else {
    CountGrant(before);
  }
}

void MenuCtrl::OnMoreGamesClick() {
  ButtonSound(1.0f);
  App* app = GetApp();
  if (!app) return;
  // App::OpenUrl hands only https:// addresses to the system, without a shell. The player hears
  // of a page that cannot be opened, at once or when the system says so.
  if (app->OpenUrl(Settings::Current().storeUrl))
    StartRoutine("WatchStorePage", WatchStorePage());
  else
    ShowNotice(Translated(kPageNotOpened), kNoticeSeconds);
}

// Looks every 0.25 s up to 12 times, so for about three seconds. No outcome yet means look again,
// a failure shows the notice, and success or running out of tries ends without a word.
Routine MenuCtrl::WatchStorePage() {
  // The system's opener answers within moments when it fails; one still at work has a browser.
  for (int i = 0; i < 12; ++i) {
    co_await Wait(0.25);
    App* app = GetApp();
    const std::optional<bool> outcome = app ? app->LastUrlOutcome() : std::nullopt;
    if (!outcome) continue;
    if (!*outcome) ShowNotice(Translated(kPageNotOpened), kNoticeSeconds);
    co_return;
  }
}

// An empty text also hides the bar, so clearing a notice leaves no blank strip.
void MenuCtrl::SetNotice(const std::string& text) {
  Put(txtStoreNotice, text);
  if (noticeBar) noticeBar->SetActive(!text.empty());
}

void MenuCtrl::ShowNotice(const std::string& text, double seconds) {
  SetNotice(text);
  // Stops the earlier timer, which would otherwise take down the new notice before its time.
  if (noticeRoutine_) StopRoutine(noticeRoutine_);
  noticeRoutine_ = StartRoutine("Notice", NoticeFor(seconds));
}

Routine MenuCtrl::NoticeFor(double seconds) {
  co_await Wait(seconds);
  // Cleared before the routine ends, so the next ShowNotice does not try to stop a finished one.
  noticeRoutine_ = 0;
  // Returns to the notice from Start, or hides the bar when that was empty.
  SetNotice(storeNotice_);
}

void MenuCtrl::OnFacebookClick() {
  ButtonSound(1.0f);
}

void MenuCtrl::OnGameClick(int id) {
  const MachineEntry* machine = MachineAt(id);
  // An index without a machine is ignored before LeaveFor runs, so the banner and the retry stay
  // as they are.
  if (machine == nullptr) return;
  LeaveFor(machine->scene);
}

void MenuCtrl::OnSettingsClick() {
  LeaveFor("Settings");
}

void MenuCtrl::LeaveFor(std::string_view scene) {
  // The retry would show the banner again if it fell due in the frame that leaves, and the
  // banner would then lie over the next scene's buttons.
  StopRoutine(initAgainRoutine_);
  AdsCtrl::HideBanner();
  ButtonSound(0.5f);
  if (App* app = GetApp()) app->LoadScene(scene);
}

// Asks first when the scene has a quit dialog; without one the press quits directly.
void MenuCtrl::OnExitClick() {
  ButtonSound(0.5f);
  if (dlgQuit) {
    dlgQuit->Show();
    return;
  }
  if (App* app = GetApp()) app->RequestQuit();
}

// Tests the whole hierarchy, so a dialog under a hidden parent does not swallow the keys.
bool MenuCtrl::QuitAsked() const {
  return dlgQuit && dlgQuit->ActiveInHierarchy();
}

void MenuCtrl::OnQuitClick() {
  ButtonSound(0.5f);
  if (App* app = GetApp()) app->RequestQuit();
}

void MenuCtrl::OnStayClick() {
  if (dlgQuit) dlgQuit->Hide();
  if (audioCtrl) audioCtrl->PlayClip(audioCtrl->sndBack);
}

// Shows "null" while there is no advertising data, as the line below reads through that pointer.
void MenuCtrl::DebugAds() {
  if (!AdsCtrl::data) {
    Put(lblDebug, "null");
    return;
  }
  Put(lblDebug, AdsCtrl::data->debugMessage + " " + AdsCtrl::GetWorkingString());
}

}  // namespace fr
