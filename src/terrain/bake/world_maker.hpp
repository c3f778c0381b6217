#pragma once

#include "terrain/bake/chunk_maker.hpp"

// The chunk baker of the world map: it reads the level file, shares it with the world model, and takes each bake from
// step to step. A chunk is done at the third Renderer call after Preparation; one without data at the first.
class WorldMaker : public ChunkMaker {
public:
    // The textures are the baker's own, and good until the next bake.
    using EndCallback =
        std::function<void(int chunkX, int chunkY, const TexturePtr& diffuse, const TexturePtr& brightness)>;
    using NoDataCallback = std::function<void(int chunkX, int chunkY)>;

    void LoadSetting(std::shared_ptr<WorldAgentSetting> setting) override;
    void SetEndCallback(EndCallback callback) { onEnd_ = std::move(callback); }
    void SetNoDataCallback(NoDataCallback callback) { onNoData_ = std::move(callback); }

protected:
    bool LoadFile(const std::string& levelPath, std::shared_ptr<MP_WorldData>& data) override;

private:
    void SetProcess();
    void RenderProcess();

    EndCallback onEnd_;
    NoDataCallback onNoData_;
};
