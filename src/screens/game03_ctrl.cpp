/*
 * Only passes Game03Profile to GameCtrl; all behaviour is inherited.
 */
#include "screens/game03_ctrl.h"

namespace fr {

Game03Ctrl::Game03Ctrl() : GameCtrl(Game03Profile()) {}

}  // namespace fr
