# Sources of the game folder "player", relative to the project root.
