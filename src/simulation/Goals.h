// The mission goals: whether each holds. The win and loss tests and the goals
// overlay step are members of UGameLevelManager.
#pragma once

class UGameLevelManager;
struct LevelGoal;

// Whether one goal record holds now. A goal naming a host the level does not
// have never holds (the look-up logs it); a record of an unknown kind never
// stops the level from being won.
bool goalHolds(UGameLevelManager& level, const LevelGoal& goal);

// Whether the money goal and every goal record hold.
bool allGoalsHold(UGameLevelManager& level);
