-- The sprite bench's work for another engine, run as: love bench/love WIDTH HEIGHT SPRITES SIZE
-- It has a window of the given size and format without vsync, and no sound.

-- An error ends the program with its message, where a window would otherwise show it and wait.
function love.errorhandler(message)
    io.stderr:write(debug.traceback(tostring(message), 2), "\n")
    os.exit(1)
end

local words = love.arg.parseGameArguments(arg)
settings = {}
for index, name in ipairs({"width", "height", "sprites", "size"}) do
    settings[name] = assert(tonumber(words[index]), "usage: love bench/love WIDTH HEIGHT SPRITES SIZE")
end

function love.conf(t)
    t.identity = "tavvy-bench"
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.window.title = "sprites"
    t.window.width = settings.width
    t.window.height = settings.height
    t.window.vsync = 0
    -- The engine's surface, whose every buffer it clears each frame, as love.graphics.clear does.
    t.window.depth = 24
    t.window.stencil = 8
end
