// kurswirbel: the player's launcher (not yet built).
int main() {
    return 0;
}
