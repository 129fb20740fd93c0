#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tidy {

// Where analytics events go. The game needs only two things of it: take a
// named event with a string-keyed map, and send what it holds now. Neither
// may block the frame nor fail towards the caller. Main thread only.
class AnalyticsService {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    virtual ~AnalyticsService() = default;

    // Whether the service is set to start with the application.
    virtual bool initializeOnStartup() const = 0;
    virtual void customEvent(std::string_view name, const Parameters& parameters) = 0;
    virtual void flush() = 0;

    // The installed service; an in-memory one is made on first use if none was.
    static AnalyticsService& current();
    // Replaces the current service (the old one finishes its writes first);
    // nullptr goes back to the default.
    static void install(std::unique_ptr<AnalyticsService> service);
};

}  // namespace tidy
