#pragma once

namespace tidy {

// What the photo camera tells the scene's controller once the photo has
// settled in its frame: the controller celebrates and shows the way on. The
// camera finds it on the main camera's object, so the camera needs to know
// nothing of the scene it is in.
class PhotoSettledHandler {
public:
    virtual ~PhotoSettledHandler() = default;
    virtual void photoSettled() = 0;
};

}  // namespace tidy
