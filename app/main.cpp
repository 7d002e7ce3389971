// Placeholder until the game shell lands: opens nothing, exits cleanly.
int main() { return 0; }
