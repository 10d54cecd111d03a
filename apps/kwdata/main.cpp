// kwdata: checks the content sources and writes the game's data files (not yet built).
int main() { return 0; }
