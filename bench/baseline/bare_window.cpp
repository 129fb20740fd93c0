// The yardstick for the game's own figures: a bare SDL2 window that clears
// and presents at 60 frames a second, made the way the game makes its window,
// printing the same --stats lines. bench/side_by_side.sh runs both.
#include <SDL.h>

#include <cstring>

#include "engine/media/app/RunStats.h"

int main(int argc, char** argv) {
    bool stats = false;
    for (int i = 1; i < argc; ++i) stats = stats || std::strcmp(argv[i], "--stats") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("no video: %s", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    // The fallback does not ask for vsync, so with it the delay at the end of the loop is what
    // holds the rate.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // This one check also covers a failed window, because the renderer then stays null.
    if (!renderer) {
        SDL_Log("no renderer: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    engine::RunStats figures;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Counter ticks per frame, with the fraction dropped: a counter of 1,000,000,000 ticks a
    // second gives 16,666,666.
    const Uint64 period = static_cast<Uint64>(frequency / 60.0);
    Uint64 next = SDL_GetPerformanceCounter();
    std::uint64_t shown = 0;
    for (bool quit = false; !quit;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 250, 240, 220, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        ++shown;
        if (stats) figures.tick(shown);
        // The deadline moves on by one whole period from the last deadline, not from now, so a
        // delay that overslept a little shortens the next wait instead of adding up.
        next += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        // Besides choosing whether to wait, this test keeps the unsigned subtraction below from
        // wrapping round.
        if (now < next) {
            // Whole milliseconds, rounded down: 16.67 ms left becomes a delay of 16.
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / static_cast<Uint64>(frequency)));
        } else {
            // A late frame starts a new schedule, so a long stall is not followed by a burst of
            // frames catching up.
            next = now;
        }
    }
    if (stats) figures.finish();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
