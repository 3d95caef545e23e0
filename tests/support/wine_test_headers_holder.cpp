// The program that builds the Windows test programs' precompiled header; it has no tests of its own.
int main() { return 0; }
