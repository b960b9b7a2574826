# Sources of the game folder "weapons", relative to the project root.
