// Scenes that play one bonus screen again and again on a machine of their own: a save in memory,
// a seeded draw and credits that are not the player's, so nothing of the real game changes.
// "BonusDigits" shows the three digits of bonus 6, which no machine awards (here machine "G03"
// with one row of its prize table giving it); "BonusReveal" the tiger's number of bonus 7 on
// "G02"; "BonusRace" the horse race of bonus 8 on "G04". For looking at a bonus in the window
// or in scripted pictures without playing for it: PLAY plays hands until the next such bonus,
// MENU goes back to the menu.

#include <memory>
#include <string>

#include "bonus_screens/bonus_ctrl.h"
#include "engine/auto_pick.h"
#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"
#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/app/scene_registry.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/random.h"
#include "scenes/bonus_layouts_race.h"
#include "shell/buttons_ctrl.h"
#include "shell/game01_audio.h"
#include "shell/game04_audio.h"
#include "shell/kit.h"
#include "shell/resources_ctrl.h"
#include "shell/text_lang.h"

namespace fr {
namespace {

// A machine run on a configuration given whole: the evaluation every machine starts from.
class PreviewMachine final : public SlotMachine {
 public:
  PreviewMachine(Random& random, KeyValueStore& store, Log& log)
      : SlotMachine(random, store, log) {}
  void CheckPrizes(SlotResult& res) override { CheckPrizesDefault(res); }
};

constexpr int kPlayButton = 4;
constexpr int kHandsToBonus = 500'000;

class BonusPreviewCtrl : public Behaviour {
 public:
  BonusPreviewCtrl(int game, int bonus) : game_(game), bonus_(bonus) {}

  BonusCtrl* screen = nullptr;
  ButtonsCtrl* panel = nullptr;
  Text* txtMessage = nullptr;
  Game01Audio* audio01 = nullptr;
  Game04Audio* audio04 = nullptr;

  void Start() override {
    wallet_ = std::make_unique<SlotCredit>(store_, clock_, GetLog());
    wallet_->Init();
    wallet_->credit = 10'000'000;
    MakeMachine();
    resources_.Load();
    if (panel) {
      panel->Init();
      panel->SetCallBack([this](int id) { OnButton(id); });
    }
    if (screen)
      screen->Init(
          &resources_, machine_.get(), panel, [this] { OnBonusEnd(); },
          [this](int bonus, int sound) { OnBonusSound(bonus, sound); });
    NextBonus();
  }

 private:
  void MakeMachine() {
    Log& log = GetLog();
    switch (game_) {
      case 2: {
        auto m = std::make_unique<SlotAmaz>(random_, store_, log);
        m->Init(*wallet_, "G02");
        machine_ = std::move(m);
        break;
      }
      case 4: {
        auto m = std::make_unique<SlotTurfe>(random_, store_, log);
        m->Init(*wallet_, "G04");
        machine_ = std::move(m);
        break;
      }
      default: {
        // Machine "G03" as it is built, but three of its icon 5 start the bonus.
        MemoryKeyValueStore scratch;
        SlotHalloEX2 g03(random_, scratch, log);
        g03.Init(*wallet_, "G03");
        SlotConfig config = *g03.GetConfig();
        config.AddCommonPrize(5, 0, 0, SlotConfig::PrizeItem(0, uint8_t(bonus_), 1), 0, 200);
        auto m = std::make_unique<PreviewMachine>(random_, store_, log);
        m->Load(*wallet_, std::move(config));
        machine_ = std::move(m);
        break;
      }
    }
    machine_->BetMax();
  }

  // Plays hands, finishing other bonuses with the automatic pick, until this one starts.
  void NextBonus() {
    SetText("");
    const SlotState wanted = BonusState(bonus_);
    for (int hand = 0; hand < kHandsToBonus; ++hand) {
      if (machine_->Play() != 0) break;
      int position = 0;
      for (int k = 0; k < 64 && machine_->GetData().state != SlotState::BET; ++k) {
        if (machine_->GetData().state == wanted) {
          StartMusic();
          if (screen) screen->ShowScreen();
          return;
        }
        if (!AutoPick(*machine_, position)) break;
      }
    }
    SetText("NO BONUS CAME|NENHUM BÔNUS VEIO|NO LLEGÓ NINGÚN BONO");
    Idle();
  }

  void OnBonusEnd() {
    if (machine_->GetData().state == BonusState(bonus_) && screen) {
      screen->ShowScreen();
      return;
    }
    if (audio01) audio01->StopLoop();
    const SlotResult* result = machine_->GetResult();
    SetText(TextLang::TranslateText("BONUS WON: |BÔNUS GANHO: |BONO GANADO: ") +
            std::to_string(result ? result->bonusPrize : 0) + "\n" +
            TextLang::TranslateText("PLAY for the next one|JOGAR para o próximo|JUGAR para el "
                                    "siguiente"));
    Idle();
  }

  void Idle() {
    if (!panel) return;
    for (int id = 0; id < kPlayButton; ++id) panel->SetButtonState(id, "", false);
    panel->SetButtonState(kPlayButton, TextLang::TranslateText("PLAY|JOGAR|JUGAR"), true);
    panel->SetExitState(true);
  }

  void OnButton(int id) {
    if (id == kPlayButton) NextBonus();
  }

  // What the game screens play for these bonuses.
  void StartMusic() {
    if (bonus_ == 6 && audio01) {
      audio01->PlayLoop(audio01->sndBn6Music, 0.15f);
      audio01->PlayClip(audio01->sndBn6Hit2);
    } else if (bonus_ == 7 && audio01) {
      audio01->PlayLoop(audio01->sndBn5Music, 0.15f);
    }
  }
  void OnBonusSound(int bonus, int sound) {
    if (bonus == 8 && audio04) {
      switch (sound) {
        case 0:
          audio04->PlayClip(audio04->sndBn1Shot);
          audio04->PlayClip(audio04->sndBn1Race);
          break;
        case 1:
          audio04->PlayClip(audio04->sndBn1Picture);
          break;
        case 2:
          audio04->PlayClip(audio04->sndBn1Win);
          break;
        case 3:
          audio04->PlayClip(audio04->sndBn1Lose);
          break;
        case 4:
          if (!audio04->sndRolStop.empty()) audio04->PlayClip(audio04->sndRolStop[0]);
          break;
        default:
          break;
      }
    } else if (bonus == 6 && audio01) {
      if (sound == 0) audio01->PlayClip(audio01->sndBn6Hit1);
      if (sound == 2) audio01->PlayClip(audio01->sndBn6Hit2);
    } else if (bonus == 4 && sound == 2 && audio01) {
      audio01->PlayClip(audio01->sndPay);
    }
  }

  void SetText(const std::string& text) {
    if (txtMessage) txtMessage->text = TextLang::TranslateText(text);
  }

  int game_;
  int bonus_;
  MemoryKeyValueStore store_;
  SystemClock clock_;
  Random random_{20'260'101};  // the same bonuses on every run
  std::unique_ptr<SlotCredit> wallet_;
  std::unique_ptr<SlotMachine> machine_;
  ResourcesCtrl resources_;
};

void Build(Node& root, int game, int bonus, const char* title) {
  root.GetApp()->clearColor = Color::Hex(0x10141c);
  kit::Label(root, {.name = "title",
                    .at = {960, 300},
                    .text = title,
                    .size = 80,
                    .color = Color::Hex(0xffd34d),
                    .bold = true});
  Node& message = kit::Label(root, {.name = "message",
                                    .at = {960, 560},
                                    .size = 56,
                                    .color = Color::Hex(0xe8f0ff),
                                    .bold = true});
  Node& holder = root.AddChild("bonusHolder");
  BonusCtrl* screen = BuildNumberOrRaceScreen(holder, game, bonus);
  ButtonsCtrl& panel = kit::ButtonPanel(root, kit::GamePanel());
  auto& ctrl = root.AddChild("ctrl").AddBehaviour<BonusPreviewCtrl>(game, bonus);
  ctrl.screen = screen;
  ctrl.panel = &panel;
  ctrl.txtMessage = message.GetText();
  if (game == 4) {
    Game04Audio& audio = root.AddChild("audio").AddBehaviour<Game04Audio>();
    audio.LoadClips();
    ctrl.audio04 = &audio;
  } else {
    Game01Audio& audio = root.AddChild("audio").AddBehaviour<Game01Audio>();
    audio.LoadClips();
    ctrl.audio01 = &audio;
  }
}

RegisterScene registerDigits("BonusDigits", [](Node& root) {
  Build(root, 3, 6, "THREE DIGITS|TRÊS DÍGITOS|TRES DÍGITOS");
});
RegisterScene registerReveal("BonusReveal", [](Node& root) {
  Build(root, 2, 7, "THE TIGER'S NUMBER|O NÚMERO DO TIGRE|EL NÚMERO DEL TIGRE");
});
RegisterScene registerRace("BonusRace", [](Node& root) {
  Build(root, 4, 8, "HORSE RACE|CORRIDA DE CAVALOS|CARRERA DE CABALLOS");
});

}  // namespace
}  // namespace fr
