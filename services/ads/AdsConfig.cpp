/*
 * Reads the advert settings from key = value text and keeps one active copy for the whole program.
 * load fetches the file and hands its text to parse, which starts from the defaults and overwrites
 * a field only when its new value passes the checks. Neither makes the result active; that takes a
 * separate setActive, which must come before the settings are read through active.
 */
#include "services/ads/AdsConfig.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/SafeFile.h"

namespace tidy {

namespace {

std::string_view trim(std::string_view s) {
    // Stripping \r as well lets files with Windows line ends parse the same way.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Ids and package names are short printable words.
bool usable(std::string_view value) {
    // The length limit counts bytes: 200 passes, 201 fails. The character test then refuses
    // blanks, control characters and anything beyond ASCII, and the comma because it separates
    // ids.
    if (value.empty() || value.size() > 200) return false;
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F && c != ',';
    });
}

std::vector<std::string> splitIds(std::string_view value, bool& ok) {
    std::vector<std::string> ids;
    ok = true;
    std::size_t start = 0;
    // The <= gives the empty piece after a last comma its own turn: "a,b," yields a, b and an
    // empty id, which clears ok. An empty value fails the same way.
    while (start <= value.size()) {
        const auto comma = value.find(',', start);
        const auto end = comma == std::string_view::npos ? value.size() : comma;
        const std::string_view id = trim(value.substr(start, end - start));
        if (!usable(id)) ok = false;
        ids.emplace_back(id);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return ids;
}

AdsConfig& activeSlot() {
    // Built with the defaults on first use, so active works even if setActive was never called.
    static AdsConfig config;
    return config;
}

}  // namespace

AdsConfig AdsConfig::parse(std::string_view text, std::string_view source) {
    AdsConfig config;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const auto nl = text.find('\n', pos);
        const std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // After the last line pos passes the end and stops the loop: "a=1\nb=2" has 7 characters,
        // so pos goes 0, 4, 8.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;

        const std::string where = std::string(source) + ":" + std::to_string(lineNo) + ": ";
        // Only the first equals sign splits the line, so a value may contain others.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            engine::Log::error("ads config " + where + "expected key = value; line ignored");
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        std::string* single = nullptr;
        if (key == "package_name") single = &config.packageName;
        if (key == "banner_id") single = &config.bannerId;
        if (key == "rewarded_id") single = &config.rewardedId;
        if (single) {
            if (usable(value)) {
                *single = std::string(value);
            } else {
                engine::Log::error("ads config " + where + "unusable value for " +
                                   std::string(key) + "; the default stays");
            }
        } else if (key == "interstitial_ids") {
            bool ok = false;
            auto ids = splitIds(value, ok);
            // One bad id rejects the whole list rather than shortening it.
            if (ok) {
                config.interstitialIds = std::move(ids);
            } else {
                engine::Log::error("ads config " + where +
                                   "interstitial_ids needs one or more ids separated by commas;"
                                   " the default stays");
            }
        } else {
            engine::Log::error("ads config " + where + "unknown key \"" + std::string(key) +
                               "\"; line ignored");
        }
    }
    return config;
}

AdsConfig AdsConfig::load(const std::string& path) {
    std::string why;
    bool missing = false;
    const auto text = engine::SafeFile::read(path, kMaxFileBytes, why, &missing);
    if (!text) {
        // A missing file is an ordinary case, so it gives the defaults without an error in the
        // log.
        if (!missing)
            engine::Log::error("ads config: " + path + " " + why + "; using the test units");
        return AdsConfig{};
    }
    engine::Log::info("ads config: read " + path);
    return parse(*text, path);
}

const AdsConfig& AdsConfig::active() {
    return activeSlot();
}
void AdsConfig::setActive(AdsConfig config) {
    // Assigns into the one slot, so references obtained from active earlier see the new settings.
    // No lock guards this.
    activeSlot() = std::move(config);
}

}  // namespace tidy
