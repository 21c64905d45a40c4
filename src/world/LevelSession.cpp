/*
 * Defines the global session, built from the start values its types declare.
 */
#include "world/LevelSession.h"

LevelSession gSession;
