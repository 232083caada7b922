#pragma once
// A mistake in content: the file it is in, the object path inside it ("Level1/Tube/Head"),
// the field ("TubeHead._speed") and what is wrong. Thrown inside the loaders and caught at
// their public edge, which logs it; game code never sees it.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string problem)
        : std::runtime_error(Format(file, objectPath, field, problem)),
          file_(std::move(file)),
          objectPath_(std::move(objectPath)),
          field_(std::move(field)),
          problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

    // "prefabs/tube.json: Level1/Tube/Head: TubeHead._speed: expected a number, got "fast"",
    // leaving out the parts that are empty.
    static std::string Format(const std::string& file, const std::string& objectPath, const std::string& field,
                              const std::string& problem) {
        std::string s = file.empty() ? "<content>" : file;
        if (!objectPath.empty()) s += ": " + objectPath;
        if (!field.empty()) s += ": " + field;
        return s + ": " + problem;
    }

private:
    std::string file_, objectPath_, field_, problem_;
};

}  // namespace engine
