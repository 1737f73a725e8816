// The game library; its folders follow the game subsystems.
