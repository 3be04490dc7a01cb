-- Moves and draws turning sprites of one picture as tavvy-bench's sprite bench has the engine do. It draws a frame for
-- each line of input and answers with the milliseconds that it took, until its input ends.
local ffi = require("ffi")
ffi.cdef("void* SDL_GL_GetProcAddress(const char* name);")

local kOrbitRadius = 20
local kDegreesPerFrame = 3
local kPatternAlpha = 160

-- A frame is timed until the rasteriser has finished it, as the engine's frames are.
local glFinish = ffi.cast("void (*)(void)", ffi.C.SDL_GL_GetProcAddress("glFinish"))

-- The bench's half-transparent pattern without a blank texel, with its colours multiplied by its alpha.
local function patternImage(size)
    local pixels = love.image.newImageData(size, size)
    local alpha = kPatternAlpha / 255
    pixels:mapPixel(function(x, y)
        return x / 255 * alpha, y / 255 * alpha, bit.bxor(x, y) / 255 * alpha, alpha
    end)
    return love.graphics.newImage(pixels)
end

-- Each circles its home while it spins, clockwise on the screen, as the engine's do.
local function makeMovers()
    local movers = {}
    for index = 1, settings.sprites do
        movers[index] = {
            x = love.math.random() * settings.width,
            y = love.math.random() * settings.height,
            degrees = love.math.random() * 360,
        }
    end
    return movers
end

local function drawFrame(image, movers, frame)
    local half = settings.size / 2
    love.graphics.clear(0, 0, 0, 0)
    for _, mover in ipairs(movers) do
        local turn = math.rad(mover.degrees + frame * kDegreesPerFrame)
        love.graphics.draw(image, mover.x + kOrbitRadius * math.cos(turn), mover.y - kOrbitRadius * math.sin(turn),
            turn, 1, 1, half, half)
    end
    love.graphics.flushBatch()
    glFinish()
end

function love.run()
    local image = patternImage(settings.size)
    local movers = makeMovers()
    love.graphics.setBlendMode("alpha", "premultiplied")
    local frame = 0
    return function()
        if not io.read("*l") then return 0 end
        love.event.pump()
        frame = frame + 1
        local start = love.timer.getTime()
        drawFrame(image, movers, frame)
        local milliseconds = (love.timer.getTime() - start) * 1000
        love.graphics.present()
        io.write(string.format("%.4f\n", milliseconds))
        io.flush()
    end
end
