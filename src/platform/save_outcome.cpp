/*
 * Supplies the player's notices as fixed text, with English, Portuguese and Spanish joined in that
 * order by a bar character. The returned views point at string literals, so they stay valid for
 * the whole run.
 */
#include "platform/save_outcome.h"

namespace fr {

std::string_view OpenOutcomeNotice(OpenOutcome outcome) {
  switch (outcome) {
    case OpenOutcome::RestoredFromBackup:
      return "The saved game was damaged and was restored from the last good copy."
             "|O jogo salvo estava danificado e foi restaurado da última cópia boa."
             "|La partida guardada estaba dañada y se restauró desde la última copia buena.";
    case OpenOutcome::StartedEmpty:
      return "The saved game was damaged and could not be restored: starting afresh."
             "|O jogo salvo estava danificado e não pôde ser restaurado: começando de novo."
             "|La partida guardada estaba dañada y no se pudo restaurar: empezando de nuevo.";
    case OpenOutcome::InMemory:
      return "The game cannot be saved on this device: progress lasts until you close it."
             "|O jogo não pode ser salvo neste aparelho: o progresso dura até você fechá-lo."
             "|La partida no se puede guardar en este equipo: el progreso dura hasta cerrarla.";
    // These get no notice. For Unavailable, RecordKeyValueStore::Open gives its own error line
    // instead.
    case OpenOutcome::Opened:
    case OpenOutcome::Created:
    case OpenOutcome::Unavailable:
      break;
  }
  return "";
}

std::string_view SaveFailingNotice() {
  // Adjacent literals join into one string, so only a piece that begins a language starts with the
  // bar; the continuation pieces must not.
  return "Progress cannot be saved right now: no hand is played until saving works again."
         "|O progresso não pode ser salvo agora: nenhuma jogada é feita até que salvar volte a "
         "funcionar."
         "|El progreso no se puede guardar ahora: no se juega ninguna mano hasta que guardar "
         "vuelva a funcionar.";
}

}  // namespace fr
