// The game-over screen: points from the stage's score, saved at once.
#pragma once

void ShowGameOver();
