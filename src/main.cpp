// Gridwise: handicapping one college-football season in an 80 x 25 text screen.
int main() { return 0; }
