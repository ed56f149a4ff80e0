#pragma once
// The managers that live for the whole run. Every scene places its own copies first, in their wake
// order, so a run may start in any scene; in a later scene the copies find the live managers and
// remove themselves.
namespace QentGame {

void AddPersistentManagers();

}  // namespace QentGame
