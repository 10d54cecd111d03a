// kurswirbel: the player's launcher. It comes with the installer; until then it says where to go.
#include <cstdio>

int main() {
    std::fputs("kurswirbel: the launcher comes with the installer; start the game with "
               "scripts/play.sh\n",
               stderr);
    return 1;
}
