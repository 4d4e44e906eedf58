/*
 * Only passes its own profile to Game02Ctrl's protected constructor.
 */
#include "screens/game02_ctrl_n.h"

namespace fr {

Game02Ctrl_n::Game02Ctrl_n() : Game02Ctrl(Game02nProfile()) {}

}  // namespace fr
