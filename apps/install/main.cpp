// INSTALL: copies the distribution disks and writes the start batch file (not yet built).
int main() {
    return 0;
}
