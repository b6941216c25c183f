/*
 * Shared start and end steps of player components: frame registration and log lines.
 */
#include "players/component.h"

void EnlistComponent(IUnknown* identity) {
  g_engine->GetListenerRegistry()->Add(identity);
  g_engine->Log("player's shot manager initialized and started");
}

void LogComponentEnd() { g_engine->Log("player's shot manager terminated"); }
