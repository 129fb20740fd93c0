#include "engine/media/render/Textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/media/render/AssetPaths.h"
#include "engine/media/render/PngRows.h"
#include "engine/platform/Log.h"
#include "engine/platform/SafeFile.h"

namespace engine {

namespace {

// A picture file goes to the renderer a band of rows at a time, never
// whole: each picture would otherwise be held twice for a moment, once
// decoded (and once more converted) and once in the renderer, and a scene's
// first frame makes all of its pictures.
constexpr int kBandRows = 64;

struct Owned {
    Textures::Entry entry;
    ~Owned() {
        if (entry.surface) SDL_FreeSurface(entry.surface);
    }
};

std::map<std::string, std::unique_ptr<Owned>, std::less<>>& table() {
    static std::map<std::string, std::unique_ptr<Owned>, std::less<>> t;
    return t;
}

std::uint64_t nextGeneration() {
    static std::uint64_t g = 0;
    return ++g;
}

SDL_Surface* placeholder() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    SDL_Rect inner{8, 8, 48, 48};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 40, 0, 40, 255));
    return s;
}

// Transparent pixels take the colour of an opaque neighbour, so that linear
// filtering blends edges towards the sprite's own colour instead of the
// black that vector rasterisers leave in empty pixels (dark fringes). Done
// in place, a row at a time with the rows above and below it (null at the
// picture's edge): only fully transparent pixels change, and they stay fully
// transparent, so no pixel read as a neighbour has changed.
void bleedRow(std::uint8_t* row, const std::uint8_t* above, const std::uint8_t* below, int w) {
    const std::uint8_t* rows[3] = {above, row, below};
    for (int x = 0; x < w; ++x) {
        std::uint8_t* p = row + x * 4;
        if (p[3] != 0) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (const std::uint8_t* near : rows) {
            if (!near) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                if (nx < 0 || nx >= w) continue;
                const std::uint8_t* q = near + nx * 4;
                if (q[3] == 0) continue;
                r += q[0];
                g += q[1];
                b += q[2];
                ++n;
            }
        }
        if (n > 0) {
            p[0] = static_cast<std::uint8_t>(r / n);
            p[1] = static_cast<std::uint8_t>(g / n);
            p[2] = static_cast<std::uint8_t>(b / n);
        }
    }
}

void bleedEdges(SDL_Surface* s) {
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        bleedRow(px + y * s->pitch, y > 0 ? px + (y - 1) * s->pitch : nullptr,
                 y + 1 < s->h ? px + (y + 1) * s->pitch : nullptr, s->w);
    }
}

bool rowOpaque(const std::uint8_t* row, int w) {
    for (int x = 0; x < w; ++x) {
        if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

SDL_Surface* decode(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    // Most pictures decode as RGBA already: no second copy of their pixels.
    SDL_Surface* s = raw;
    if (raw->format->format != SDL_PIXELFORMAT_RGBA32) {
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    if (s) bleedEdges(s);
    return s;
}

bool allOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        if (!rowOpaque(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, s->w)) {
            return false;
        }
    }
    return true;
}

struct Zoomed {
    float zoom = 1;
    int width = 0;  // the picture's own size
    int height = 0;
};

// "NAME ZOOM WIDTH HEIGHT ..." lines copied by the build beside the pictures;
// a picture not listed was rasterised at its own size.
std::optional<Zoomed> zoomOf(std::string_view name) {
    static std::string root;
    static std::map<std::string, Zoomed, std::less<>> zooms;
    if (root != AssetPaths::root()) {
        root = AssetPaths::root();
        zooms.clear();
        std::string error;
        bool missing = false;
        const auto text = SafeFile::read(root + "/art/raster-zoom.txt", 1 << 20, error, &missing);
        if (!text && !missing) Log::error("art/raster-zoom.txt: " + error);
        std::istringstream lines(text.value_or(""));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string stem;
            Zoomed z;
            if (line.empty() || line[0] == '#') continue;
            if (fields >> stem >> z.zoom >> z.width >> z.height && std::isfinite(z.zoom) &&
                z.zoom > 0 && z.width > 0 && z.height > 0) {
                zooms[stem] = z;
            }
        }
    }
    auto it = zooms.find(name);
    if (it == zooms.end()) return std::nullopt;
    return it->second;
}

// Decoded pixels and what is read off them, made anywhere: nothing here
// touches the table or the log.
struct Decoded {
    SDL_Surface* surface = nullptr;
    bool opaque = false;
};

Decoded decodeEntry(const std::string& path) {
    Decoded d;
    d.surface = decode(path);
    if (d.surface) d.opaque = allOpaque(d.surface);
    return d;
}

// Puts a picture in the table with the size it is laid out at: its own, as
// raster-zoom.txt lists it, or its pixels' when it is not listed.
Owned& add(std::string_view name, std::unique_ptr<Owned> owned, int pixelsW, int pixelsH) {
    Textures::Entry& e = owned->entry;
    e.width = pixelsW;
    e.height = pixelsH;
    if (const auto z = e.missing ? std::nullopt : zoomOf(name)) {
        e.width = z->width;
        e.height = z->height;
    }
    e.generation = nextGeneration();
    return *table().emplace(std::string(name), std::move(owned)).first->second;
}

Owned& insert(std::string_view name, Decoded decoded, const std::string& path) {
    auto owned = std::make_unique<Owned>();
    Textures::Entry& e = owned->entry;
    e.surface = decoded.surface;
    if (e.surface) {
        e.fromFile = true;
        e.opaque = decoded.opaque;
    } else {
        Log::error("sprite '" + std::string(name) + "' not found at " + path +
                   "; drawing a placeholder");
        e.surface = placeholder();
        e.missing = true;
    }
    return add(name, std::move(owned), e.surface->w, e.surface->h);
}

// A picture from a file is only measured when first asked for (a scene
// lays itself out by its pictures' sizes), and read when it is drawn or
// something reads its pixels: so a new scene's pictures are read one at a
// time as they go to the renderer, never all held at once.
Owned& insertMeasured(std::string_view name, int w, int h) {
    auto owned = std::make_unique<Owned>();
    owned->entry.fromFile = true;
    return add(name, std::move(owned), w, h);
}

Owned& load(std::string_view name) {
    const std::string path = AssetPaths::art(std::string(name));
    int w = 0, h = 0;
    if (PngRows::measure(path, w, h)) return insertMeasured(name, w, h);
    return insert(name, decodeEntry(path), path);
}

// A picture being read on a worker thread for the table.
struct Reading {
    std::string path;
    std::uintmax_t bytes = 0;
    std::promise<Decoded> promise;
    std::shared_future<Decoded> result;
};

std::map<std::string, std::shared_ptr<Reading>, std::less<>>& pending() {
    static std::map<std::string, std::shared_ptr<Reading>, std::less<>> p;
    return p;
}

std::vector<std::future<void>>& readers() {
    static std::vector<std::future<void>> r;
    return r;
}

// Waits for one picture being read and puts it in the table; one that could
// not be read is left out, for get() to read again and report.
void take(std::string_view name) {
    auto& p = pending();
    auto it = p.find(name);
    if (it == p.end()) return;
    const std::string key = it->first;  // `name` may be the key let go below
    const std::shared_ptr<Reading> job = it->second;
    p.erase(it);
    Decoded d = job->result.get();
    if (!d.surface) return;
    auto& t = table();
    auto held = t.find(key);
    if (held == t.end()) {
        insert(key, d, job->path);
        return;
    }
    // Measured already (the scene laid itself out meanwhile): the same file.
    Textures::Entry& e = held->second->entry;
    if (e.surface || !e.fromFile) {
        SDL_FreeSurface(d.surface);
        return;
    }
    e.surface = d.surface;
    e.opaque = d.opaque;
}

}  // namespace

const Textures::Entry& Textures::get(std::string_view name) {
    take(name);
    auto& t = table();
    if (auto it = t.find(name); it != t.end()) return it->second->entry;
    return load(name).entry;
}

void Textures::preload(const std::vector<std::string>& names) {
    auto& t = table();
    auto& p = pending();
    std::vector<std::shared_ptr<Reading>> jobs;
    for (const std::string& n : names) {
        if (n.empty() || p.count(n)) continue;
        // Measured but not read yet is what is worth reading ahead.
        if (auto held = t.find(n);
            held != t.end() && (held->second->entry.surface || !held->second->entry.fromFile)) {
            continue;
        }
        auto job = std::make_shared<Reading>();
        job->path = AssetPaths::art(n);
        job->result = job->promise.get_future().share();
        std::error_code ec;
        job->bytes = std::filesystem::file_size(job->path, ec);
        p.emplace(n, job);
        jobs.push_back(std::move(job));
    }
    if (jobs.empty()) return;
    // The biggest first: it is the one the frame waits for longest.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const auto& a, const auto& b) { return a->bytes > b->bytes; });
    // The PNG reader is set up here once: each load would otherwise do it
    // on whichever thread comes first.
    IMG_Init(IMG_INIT_PNG);
    auto queue = std::make_shared<std::vector<std::shared_ptr<Reading>>>(std::move(jobs));
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    // A few threads do: the biggest picture takes longest by far, and the
    // renderer is being made on the main thread meanwhile.
    const std::size_t threads = std::min<std::size_t>(
        {queue->size(), std::max(1u, std::thread::hardware_concurrency()), 4});
    for (std::size_t i = 0; i < threads; ++i) {
        readers().push_back(std::async(std::launch::async, [queue, next] {
            for (std::size_t j; (j = next->fetch_add(1)) < queue->size();) {
                Reading& job = *(*queue)[j];
                job.promise.set_value(decodeEntry(job.path));
            }
        }));
    }
}

void Textures::finishPreload() {
    while (!pending().empty()) take(pending().begin()->first);
    readers().clear();  // each has finished its share by now
}

SDL_Surface* Textures::pixels(std::string_view name) {
    get(name);
    Entry& e = table().find(name)->second->entry;
    if (!e.surface && e.fromFile) {
        const std::string path = AssetPaths::art(std::string(name));
        e.surface = decode(path);
        if (e.surface) {
            e.opaque = allOpaque(e.surface);
        } else {
            // A damaged file, or one that went away while the game ran: show
            // the gap, keep the size.
            Log::error("sprite '" + std::string(name) + "' could not be read from " + path + " (" +
                       IMG_GetError() + "); drawing a placeholder");
            e.surface = placeholder();
            e.fromFile = false;
        }
    }
    return e.surface;
}

bool Textures::sendInBands(std::string_view name, const std::function<bool(int, int)>& begin,
                           const BandSink& band) {
    get(name);
    Entry& e = table().find(name)->second->entry;
    if (e.surface || !e.fromFile) return false;
    const std::string path = AssetPaths::art(std::string(name));
    std::string error;
    const auto rows = PngRows::open(path, error);
    if (!rows) return false;
    const int w = rows->width(), h = rows->height(), pitch = w * 4;
    if (!begin(w, h)) return false;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pitch) * kBandRows);
    std::vector<std::uint8_t> above(pitch), row(pitch), below(pitch);
    // Each row is bled with the one above (already bled, which changes
    // nothing it reads) and the one below as read, as the whole picture is.
    bool opaque = true;
    bool read = rows->next(row.data(), error) && (h == 1 || rows->next(below.data(), error));
    for (int y = 0; read && y < h; ++y) {
        bleedRow(row.data(), y > 0 ? above.data() : nullptr, y + 1 < h ? below.data() : nullptr, w);
        opaque = opaque && rowOpaque(row.data(), w);
        std::copy(row.begin(), row.end(), out.begin() + (y % kBandRows) * pitch);
        if ((y + 1) % kBandRows == 0 || y + 1 == h) {
            const int first = y / kBandRows * kBandRows;
            band(SDL_Rect{0, first, w, y + 1 - first}, out.data(), pitch);
        }
        std::swap(above, row);
        std::swap(row, below);
        if (y + 2 < h) read = rows->next(below.data(), error);
    }
    if (!read) {
        Log::error("sprite '" + std::string(name) + "': " + path + ": " + error);
        return false;
    }
    e.opaque = opaque;
    return true;
}

void Textures::releasePixels(std::string_view name) {
    auto& t = table();
    auto it = t.find(name);
    if (it == t.end()) return;
    Entry& e = it->second->entry;
    if (!e.fromFile || !e.surface) return;
    SDL_FreeSurface(e.surface);
    e.surface = nullptr;
}

void Textures::releaseAllPixels() {
    for (auto& [name, owned] : table()) releasePixels(name);
}

std::size_t Textures::pixelBytes() {
    std::size_t bytes = 0;
    for (auto& [name, owned] : table()) {
        if (const SDL_Surface* s = owned->entry.surface) {
            bytes += static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
        }
    }
    return bytes;
}

bool Textures::exists(std::string_view name) {
    take(name);
    auto& t = table();
    if (auto it = t.find(name); it != t.end()) return !it->second->entry.missing;
    SDL_RWops* f = SDL_RWFromFile(AssetPaths::art(std::string(name)).c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

void Textures::addImage(const std::string& name, const RgbImage& image, int shrink) {
    take(name);
    auto owned = std::make_unique<Owned>();
    const int w = std::max(image.width, 1), h = std::max(image.height, 1);
    shrink = std::clamp(shrink, 1, std::min(w, h));
    const int pw = w / shrink, ph = h / shrink;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
    const bool complete =
        !image.empty() && image.bytes.size() >= static_cast<std::size_t>(w) * h * 3;
    if (!complete) Log::error("sprite '" + name + "' made from an empty or short image");
    const int block = shrink * shrink;
    for (int y = 0; y < ph; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < pw; ++x) {
            std::uint8_t* p = row + x * 4;
            if (complete) {
                int sum[3] = {0, 0, 0};
                for (int dy = 0; dy < shrink; ++dy) {
                    const std::uint8_t* q =
                        &image.bytes[(static_cast<std::size_t>(y * shrink + dy) * w + x * shrink) *
                                     3];
                    for (int dx = 0; dx < shrink; ++dx, q += 3) {
                        sum[0] += q[0];
                        sum[1] += q[1];
                        sum[2] += q[2];
                    }
                }
                for (int c = 0; c < 3; ++c) {
                    p[c] = static_cast<std::uint8_t>((sum[c] + block / 2) / block);
                }
            } else {
                p[0] = 255, p[1] = 0, p[2] = 255;
            }
            p[3] = 255;
        }
    }
    owned->entry.surface = s;
    owned->entry.width = w;
    owned->entry.height = h;
    owned->entry.missing = !complete;
    owned->entry.opaque = true;
    owned->entry.generation = nextGeneration();
    table()[name] = std::move(owned);
}

void Textures::remove(std::string_view name) {
    auto& t = table();
    if (auto it = t.find(name); it != t.end() && !it->second->entry.fromFile) t.erase(it);
}

void Textures::setBorders(std::string_view name, SpriteBorders borders) {
    get(name);
    table().find(name)->second->entry.borders = borders;
}

void Textures::clear() {
    finishPreload();
    table().clear();
}

}  // namespace engine
