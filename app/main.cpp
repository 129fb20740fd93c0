#include <cstdio>

int main() {
    std::puts("Tidy Trip: the game is still being put together.");
    return 0;
}
