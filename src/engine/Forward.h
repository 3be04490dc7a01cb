/*
 * Declares the engine's classes by name alone, so that headers can use pointers and references to
 * them without including their definitions.
 */
#pragma once

namespace engine {

class Action;
class CustomEvent;
class CustomListener;
class Director;
class DrawNode;
class Event;
class EventListener;
class Image;
class Label;
class Layer;
class MultiTouchListener;
class Node;
class ParticleSystem;
class ProgramState;
class Ref;
class RenderTexture;
class Renderer;
class Scene;
class Sprite;
class SpriteFrame;
class Texture;
class TextureCache;
class Touch;
class TouchListener;
class View;

}  // namespace engine
