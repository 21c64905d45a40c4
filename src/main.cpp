// The program: the game on the real (SDL) platform.
int main() { return 0; }
