// The Vulkan device's creation, step by step, and its destruction in the
// reverse order.
#include "client/gfx/vulkan_device.h"

#include "client/gfx/vulkan_choices.h"
#include "client/gfx/vulkan_memory.h"
#include "client/gfx/vulkan_spirv.h"
#include "core/log.h"

#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>

#include <cstring>
#include <exception>
#include <string_view>

namespace vastrel::gfx {
namespace {

// Called by the validation layer through the messenger that createInstance sets up. The calling
// convention macros must stay, since Vulkan calls it through a C function pointer.
VKAPI_ATTR VkBool32 VKAPI_CALL logValidationMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                    VkDebugUtilsMessageTypeFlagsEXT /*types*/,
                                                    VkDebugUtilsMessengerCallbackDataEXT const* data,
                                                    void* /*user*/) {
    // Building a string_view from a null pointer is undefined, so a missing message becomes an
    // empty one.
    std::string_view const message = data != nullptr && data->pMessage != nullptr ? data->pMessage : "";
    if ((severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) != 0) {
        core::logError("[vulkan] {}", message);
    } else if ((severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT) != 0) {
        core::logWarn("[vulkan] {}", message);
    } else {
        core::logDebug("[vulkan] {}", message);
    }
    // VK_FALSE lets the Vulkan call that raised the message carry on; VK_TRUE would abort it.
    return VK_FALSE;
}

// Ends the current creation step. The message travels as the exception's text up to
// createVulkanDevice, which hands it to the caller.
[[noreturn]] void fail(std::string message) { throw VulkanError(std::move(message)); }

// A queue family's graphics bit and its presentation to the surface.
std::optional<std::uint32_t> renderAndPresentFamily(VkPhysicalDevice device, VkSurfaceKHR surface) {
    // The usual Vulkan pair of calls: the first with a null array yields the count, the second
    // fills an array of that size.
    std::uint32_t count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(device, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    vkGetPhysicalDeviceQueueFamilyProperties(device, &count, families.data());
    for (std::uint32_t i = 0; i < count; ++i) {
        VkBool32 present = VK_FALSE;
        // A failed query counts as no presentation, so the family is skipped and the search goes
        // on.
        if (vkGetPhysicalDeviceSurfaceSupportKHR(device, i, surface, &present) != VK_SUCCESS) present = VK_FALSE;
        // Both abilities must sit in one family, because the device creates a single queue and
        // uses it for drawing and presenting alike. A GPU that splits them over two families
        // yields nothing and is turned down.
        if ((families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0 && present == VK_TRUE) return i;
    }
    return std::nullopt;
}

// Gathers what gfx::chooseGpu judges, without judging anything itself, so that a device lacking
// something still gets its name and a reason in the error message.
GpuDescription describe(VkPhysicalDevice device, VkSurfaceKHR surface) {
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(device, &properties);
    GpuDescription description;
    description.name = properties.deviceName;
    description.apiVersion = properties.apiVersion;
    description.type = properties.deviceType;
    // The Vulkan 1.3 feature structure below may only be passed to a device of that version.
    // Leaving early keeps the other fields at false and empty, which does no harm to the report
    // because gfx::chooseGpu tests the version first.
    if (properties.apiVersion < VK_API_VERSION_1_3) return description;
    VkPhysicalDeviceVulkan13Features features13{};
    features13.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES;
    VkPhysicalDeviceFeatures2 features{};
    features.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2;
    // The features structure is the head of a chain; the driver fills features13 through pNext, so
    // both sType values must be set before the call.
    features.pNext = &features13;
    vkGetPhysicalDeviceFeatures2(device, &features);
    description.dynamicRendering = features13.dynamicRendering == VK_TRUE;
    description.synchronization2 = features13.synchronization2 == VK_TRUE;
    std::uint32_t count = 0;
    vkEnumerateDeviceExtensionProperties(device, nullptr, &count, nullptr);
    std::vector<VkExtensionProperties> extensions(count);
    vkEnumerateDeviceExtensionProperties(device, nullptr, &count, extensions.data());
    for (VkExtensionProperties const& extension : extensions) {
        // Compares contents: string_view takes the fixed character array up to its terminator.
        if (std::string_view(extension.extensionName) == VK_KHR_SWAPCHAIN_EXTENSION_NAME) description.swapchain = true;
    }
    description.queueFamily = renderAndPresentFamily(device, surface);
    return description;
}

}  // namespace

// The boundary where exceptions stop: the creation steps throw, and the caller sees a null pointer
// with the reason in error. On success error is left as it was.
std::unique_ptr<Device> createVulkanDevice(SDL_Window* window, DeviceOptions const& options, std::string& error) {
    try {
        // The destructor releases whatever a failed step left made.
        std::unique_ptr<VulkanDevice> device(new VulkanDevice(window, options));
        // Creation runs outside the constructor on purpose of cleanup: the destructor of an object
        // runs only once its constructor has finished, so a throw from here still releases the
        // handles made so far.
        device->create();
        return device;
    } catch (std::exception const& failure) {
        error = failure.what();
    } catch (...) {
        error = "Vulkan device creation failed";
    }
    return nullptr;
}

// Only stores the options and makes no Vulkan call, so the object exists fully before anything can
// fail in create.
VulkanDevice::VulkanDevice(SDL_Window* window, DeviceOptions const& options)
    : window_(window), vsync_(options.vsync), validationAsked_(options.validation) {}

void VulkanDevice::create() {
    // The order matters. The surface needs the instance, the GPU choice needs the surface to test
    // presentation, and the logical device needs the chosen GPU. The pipeline comes after the
    // format choice and the descriptor set layout, as it is built from both.
    createInstance();
    if (!SDL_Vulkan_CreateSurface(window_, instance_, nullptr, &surface_)) {
        fail(core::format("SDL_Vulkan_CreateSurface failed: {}", SDL_GetError()));
    }
    chooseGpu();
    createLogicalDevice();
    createAllocatorAndSamplers();
    createFrames();
    chooseSurfaceFormat();
    recreateSwapchain();
    createPipeline();
    // Last, so that it holds the first handle.
    std::uint8_t const white[4] = {255, 255, 255, 255};
    white_ = makeTexture(TextureDesc{1, 1, TextureFilter::Nearest, "white"}, white);
}

void VulkanDevice::createInstance() {
    // The loader's entry point comes from SDL, so volk and SDL's surface code work with the same
    // Vulkan library. No Vulkan function can be called before volk has been given it.
    auto const getInstanceProcAddr = reinterpret_cast<PFN_vkGetInstanceProcAddr>(SDL_Vulkan_GetVkGetInstanceProcAddr());
    if (getInstanceProcAddr == nullptr) fail(core::format("Vulkan loader not available: {}", SDL_GetError()));
    volkInitializeCustom(getInstanceProcAddr);

    // A Vulkan 1.0 loader has no vkEnumerateInstanceVersion, so a null pointer leaves 1.0
    // standing. Such a loader then fails below with "version 1.0, 1.3 required".
    std::uint32_t version = VK_API_VERSION_1_0;
    if (vkEnumerateInstanceVersion != nullptr && vkEnumerateInstanceVersion(&version) != VK_SUCCESS) {
        version = VK_API_VERSION_1_0;
    }
    if (version < VK_API_VERSION_1_3) {
        fail(core::format("Vulkan loader is version {}.{}, 1.3 required", VK_API_VERSION_MAJOR(version),
                          VK_API_VERSION_MINOR(version)));
    }

    Uint32 sdlCount = 0;
    char const* const* sdlExtensions = SDL_Vulkan_GetInstanceExtensions(&sdlCount);
    if (sdlExtensions == nullptr || sdlCount == 0) {
        fail(core::format("SDL_Vulkan_GetInstanceExtensions failed: {}", SDL_GetError()));
    }
    // SDL owns the array it returns, so the names are copied into a vector that can take the debug
    // extension as well. The strings themselves are not copied.
    std::vector<char const*> extensions(sdlExtensions, sdlExtensions + sdlCount);
    std::vector<char const*> layers;
    if (validationAsked_) {
        std::uint32_t count = 0;
        vkEnumerateInstanceLayerProperties(&count, nullptr);
        std::vector<VkLayerProperties> available(count);
        vkEnumerateInstanceLayerProperties(&count, available.data());
        // The second call may write fewer entries than the first announced; the surplus is cut off
        // so that no blank layer is examined.
        available.resize(count);
        // The request has already been tested, hence the fixed true. A missing layer only logs a
        // warning, and the instance is then created without it.
        if (useValidationLayer(true, available)) {
            layers.push_back("VK_LAYER_KHRONOS_validation");
            extensions.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
            // Set together with the debug extension, because the messenger below is created only
            // when this is true and its functions exist only with that extension enabled.
            validation_ = true;
        }
    }

    VkApplicationInfo app{};
    app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app.pApplicationName = "vastrel";
    app.applicationVersion = VK_MAKE_VERSION(0, 1, 0);
    app.pEngineName = "vastrel";
    app.engineVersion = 0;
    app.apiVersion = VK_API_VERSION_1_3;
    VkInstanceCreateInfo ci{};
    ci.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    ci.pApplicationInfo = &app;
    ci.enabledLayerCount = static_cast<std::uint32_t>(layers.size());
    ci.ppEnabledLayerNames = layers.data();
    ci.enabledExtensionCount = static_cast<std::uint32_t>(extensions.size());
    ci.ppEnabledExtensionNames = extensions.data();
    checkVk(vkCreateInstance(&ci, nullptr, &instance_), "vkCreateInstance(&ci, nullptr, &instance_)");
    // Instance-level functions such as vkEnumeratePhysicalDevices become callable through volk
    // only after this.
    volkLoadInstance(instance_);

    if (validation_) {
        VkDebugUtilsMessengerCreateInfoEXT dci{};
        dci.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
        // Information and verbose messages are left out here, so the layer sends this callback
        // warnings and errors only.
        dci.messageSeverity =
            VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
        dci.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                          VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
        dci.pfnUserCallback = logValidationMessage;
        checkVk(vkCreateDebugUtilsMessengerEXT(instance_, &dci, nullptr, &messenger_),
                "vkCreateDebugUtilsMessengerEXT(instance_, &dci, nullptr, &messenger_)");
    }
}

// Picks the physical device and keeps the facts later steps need: its queue family, its
// description for display and its largest image side.
void VulkanDevice::chooseGpu() {
    std::uint32_t count = 0;
    checkVk(vkEnumeratePhysicalDevices(instance_, &count, nullptr),
            "vkEnumeratePhysicalDevices(instance_, &count, nullptr)");
    std::vector<VkPhysicalDevice> devices(count);
    checkVk(vkEnumeratePhysicalDevices(instance_, &count, devices.data()),
            "vkEnumeratePhysicalDevices(instance_, &count, devices.data())");
    devices.resize(count);
    std::vector<GpuDescription> descriptions;
    // One description per device in the same order, because the index that comes back is used on
    // both vectors.
    for (VkPhysicalDevice const device : devices) descriptions.push_back(describe(device, surface_));
    // The namespace is needed: inside the class the plain name finds this member instead of the
    // free function.
    GpuChoice const choice = gfx::chooseGpu(descriptions);
    if (!choice.chosen) fail(noGpuMessage(choice));
    GpuDescription const& chosen = descriptions[*choice.chosen];
    physicalDevice_ = devices[*choice.chosen];
    // Holds a value for a chosen device, since gfx::chooseGpu rejects those without a queue
    // family.
    queueFamily_ = *chosen.queueFamily;
    // For a device named X at version 1.3.280 this reads "X (Vulkan 1.3.280)".
    info_ = core::format("{} (Vulkan {}.{}.{})", chosen.name, VK_API_VERSION_MAJOR(chosen.apiVersion),
                         VK_API_VERSION_MINOR(chosen.apiVersion), VK_API_VERSION_PATCH(chosen.apiVersion));
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(physicalDevice_, &properties);
    maxImageSize_ = properties.limits.maxImageDimension2D;
}

// Needs physicalDevice_ and queueFamily_ from chooseGpu. It creates the device with its single
// queue, then the command pool and fence that are set apart from the per-frame ones.
void VulkanDevice::createLogicalDevice() {
    float const priority = 1.0f;
    VkDeviceQueueCreateInfo qci{};
    qci.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
    qci.queueFamilyIndex = queueFamily_;
    qci.queueCount = 1;
    qci.pQueuePriorities = &priority;
    VkPhysicalDeviceVulkan13Features features13{};
    features13.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES;
    // Support alone is not enough; a feature must be enabled here before use. Dynamic rendering
    // lets the pipeline do without a render pass, and synchronization2 provides the barrier call
    // in imageBarrier.
    features13.dynamicRendering = VK_TRUE;
    features13.synchronization2 = VK_TRUE;
    VkPhysicalDeviceFeatures2 features{};
    features.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2;
    features.pNext = &features13;
    char const* const extension = VK_KHR_SWAPCHAIN_EXTENSION_NAME;
    VkDeviceCreateInfo ci{};
    ci.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    ci.pNext = &features;
    ci.queueCreateInfoCount = 1;
    ci.pQueueCreateInfos = &qci;
    ci.enabledExtensionCount = 1;
    ci.ppEnabledExtensionNames = &extension;
    checkVk(vkCreateDevice(physicalDevice_, &ci, nullptr, &device_),
            "vkCreateDevice(physicalDevice_, &ci, nullptr, &device_)");
    // Replaces volk's global function pointers with ones fetched for this device, which skip the
    // loader's dispatch. They are shared by the whole program, so a second device loaded this way
    // would redirect them.
    volkLoadDevice(device_);
    vkGetDeviceQueue(device_, queueFamily_, 0, &queue_);

    VkCommandPoolCreateInfo pci{};
    pci.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    // Marks the command buffers as short-lived. Without the reset flag, buffers from this pool
    // cannot be reset one by one, only with the pool as a whole.
    pci.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    pci.queueFamilyIndex = queueFamily_;
    checkVk(vkCreateCommandPool(device_, &pci, nullptr, &uploadPool_),
            "vkCreateCommandPool(device_, &pci, nullptr, &uploadPool_)");
    // Created unsignalled, unlike the frames' fences, so a wait on it needs a submission first.
    VkFenceCreateInfo fci{};
    fci.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    checkVk(vkCreateFence(device_, &fci, nullptr, &uploadFence_),
            "vkCreateFence(device_, &fci, nullptr, &uploadFence_)");
}

void VulkanDevice::createAllocatorAndSamplers() {
    allocator_ = createAllocator(instance_, physicalDevice_, device_);

    VkSamplerCreateInfo sci{};
    // The unset fields matter too: maxLod is 0, so sampling stays on the base level and the mipmap
    // mode has no visible effect.
    sci.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    sci.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    // Coordinates outside the texture repeat its edge texel, so linear filtering at a border does
    // not blend in the opposite side.
    sci.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sci.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sci.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sci.magFilter = VK_FILTER_LINEAR;
    sci.minFilter = VK_FILTER_LINEAR;
    checkVk(vkCreateSampler(device_, &sci, nullptr, &linearSampler_),
            "vkCreateSampler(device_, &sci, nullptr, &linearSampler_)");
    // The same description serves again, with only the two filters changed; the call above has
    // already read it.
    sci.magFilter = VK_FILTER_NEAREST;
    sci.minFilter = VK_FILTER_NEAREST;
    checkVk(vkCreateSampler(device_, &sci, nullptr, &nearestSampler_),
            "vkCreateSampler(device_, &sci, nullptr, &nearestSampler_)");

    // Each descriptor set holds one texture with its sampler, visible to the fragment shader
    // alone. The pipeline layout is built from this layout, so the binding number must match the
    // shader's.
    VkDescriptorSetLayoutBinding binding{};
    binding.binding = 0;
    binding.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    binding.descriptorCount = 1;
    binding.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
    VkDescriptorSetLayoutCreateInfo lci{};
    lci.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    lci.bindingCount = 1;
    lci.pBindings = &binding;
    checkVk(vkCreateDescriptorSetLayout(device_, &lci, nullptr, &setLayout_),
            "vkCreateDescriptorSetLayout(device_, &lci, nullptr, &setLayout_)");
    addDescriptorPool();
}

// Adds one more pool of fixed size to the list. As each set takes a single descriptor, the same
// number serves as the limit on sets and on descriptors.
void VulkanDevice::addDescriptorPool() {
    VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, kDescriptorsPerPool};
    VkDescriptorPoolCreateInfo pci{};
    pci.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    // Allows single sets to be freed; without it they could be returned only by resetting or
    // destroying the pool.
    pci.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
    pci.maxSets = kDescriptorsPerPool;
    pci.poolSizeCount = 1;
    pci.pPoolSizes = &size;
    // Kept local until creation succeeds, so the list never receives a null handle from here.
    VkDescriptorPool pool = VK_NULL_HANDLE;
    checkVk(vkCreateDescriptorPool(device_, &pci, nullptr, &pool),
            "vkCreateDescriptorPool(device_, &pci, nullptr, &descriptorPool_)");
    descriptorPools_.push_back(DescriptorPool{pool, 0});
}

// Gives each frame its own pool, command buffer, fence, semaphore and buffer, so that recording
// one need not touch what the GPU still uses for another. A failure part way leaves the remaining
// handles for the destructor to sort out.
void VulkanDevice::createFrames() {
    for (Frame& f : frames_) {
        VkCommandPoolCreateInfo pci{};
        pci.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
        pci.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
        pci.queueFamilyIndex = queueFamily_;
        checkVk(vkCreateCommandPool(device_, &pci, nullptr, &f.pool),
                "vkCreateCommandPool(device_, &pci, nullptr, &f.pool)");
        VkCommandBufferAllocateInfo ai{};
        ai.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        ai.commandPool = f.pool;
        ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        ai.commandBufferCount = 1;
        checkVk(vkAllocateCommandBuffers(device_, &ai, &f.cmd), "vkAllocateCommandBuffers(device_, &ai, &f.cmd)");
        VkFenceCreateInfo fci{};
        fci.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
        // Starts signalled, so that a wait before the frame's first submission returns at once
        // instead of blocking for good.
        fci.flags = VK_FENCE_CREATE_SIGNALED_BIT;
        checkVk(vkCreateFence(device_, &fci, nullptr, &f.fence), "vkCreateFence(device_, &fci, nullptr, &f.fence)");
        VkSemaphoreCreateInfo sci{};
        sci.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
        checkVk(vkCreateSemaphore(device_, &sci, nullptr, &f.imageAvailable),
                "vkCreateSemaphore(device_, &sci, nullptr, &f.imageAvailable)");
        // Starts at 4 MiB, the same constant that grownCapacity adds as headroom.
        f.buffer = createFrameBuffer(kFrameBufferBytes);
    }
}

// Needs the surface and the chosen GPU. The result goes into surfaceFormat_, which createPipeline
// reads, so a pipeline built before this would have the wrong attachment format.
void VulkanDevice::chooseSurfaceFormat() {
    std::uint32_t count = 0;
    checkVk(vkGetPhysicalDeviceSurfaceFormatsKHR(physicalDevice_, surface_, &count, nullptr),
            "vkGetPhysicalDeviceSurfaceFormatsKHR(physicalDevice_, surface_, &count, nullptr)");
    std::vector<VkSurfaceFormatKHR> formats(count);
    checkVk(vkGetPhysicalDeviceSurfaceFormatsKHR(physicalDevice_, surface_, &count, formats.data()),
            "vkGetPhysicalDeviceSurfaceFormatsKHR(physicalDevice_, surface_, &count, formats.data())");
    formats.resize(count);
    std::optional<SurfaceFormatChoice> const choice = gfx::chooseSurfaceFormat(formats);
    // Empty only when the surface listed no format at all; any other list yields a choice, if need
    // be its first entry.
    if (!choice) fail("Surface reports no formats");
    if (!choice->unorm) {
        core::logWarn("Vulkan: no UNORM surface format (using format {}); colours may differ from OpenGL "
                      "(--renderer=opengl)",
                      static_cast<std::int32_t>(choice->format.format));
    }
    surfaceFormat_ = choice->format;
    // Records whether the chosen format is one of the four 8-bit RGBA or BGRA formats that count
    // as capturable.
    formatCapturable_ = choice->capturable;
}

// Builds the one graphics pipeline from the set layout, the surface format and the two SPIR-V
// shaders. Handles kept in members are left to the destructor, while the shader modules are local
// and released here on both paths.
void VulkanDevice::createPipeline() {
    // Room for sixteen 4-byte floats, the size of the array that orthographicTransform returns,
    // visible to the vertex shader only.
    VkPushConstantRange range{VK_SHADER_STAGE_VERTEX_BIT, 0, 64};
    VkPipelineLayoutCreateInfo lci{};
    lci.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    lci.setLayoutCount = 1;
    lci.pSetLayouts = &setLayout_;
    lci.pushConstantRangeCount = 1;
    lci.pPushConstantRanges = &range;
    checkVk(vkCreatePipelineLayout(device_, &lci, nullptr, &pipelineLayout_),
            "vkCreatePipelineLayout(device_, &lci, nullptr, &pipelineLayout_)");

    // Both start null so that destroyModules can run after a failure at any point and release only
    // those that were made.
    std::array<VkShaderModule, 2> modules{VK_NULL_HANDLE, VK_NULL_HANDLE};
    auto const destroyModules = [&] {
        for (VkShaderModule const module : modules) {
            if (module != VK_NULL_HANDLE) vkDestroyShaderModule(device_, module, nullptr);
        }
    };
    try {
        std::array<std::vector<std::uint32_t>, 2> const code{vertexSpirv(), fragmentSpirv()};
        for (std::size_t i = 0; i < 2; ++i) {
            VkShaderModuleCreateInfo ci{};
            ci.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
            // Vulkan wants the size in bytes while the vector counts 32-bit words, so 100 words
            // give 400.
            ci.codeSize = code[i].size() * sizeof(std::uint32_t);
            ci.pCode = code[i].data();
            VkShaderModule module = VK_NULL_HANDLE;
            checkVk(vkCreateShaderModule(device_, &ci, nullptr, &module),
                    "vkCreateShaderModule(device_, &ci, nullptr, &module)");
            modules[i] = module;
        }

        std::array<VkPipelineShaderStageCreateInfo, 2> stages{};
        // The index ties three things together: entry 0 is the vertex shader and entry 1 the
        // fragment shader in code, modules and stages.
        for (std::size_t i = 0; i < 2; ++i) {
            stages[i].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
            stages[i].stage = i == 0 ? VK_SHADER_STAGE_VERTEX_BIT : VK_SHADER_STAGE_FRAGMENT_BIT;
            stages[i].module = modules[i];
            stages[i].pName = "main";
        }
        VkVertexInputBindingDescription binding{0, sizeof(Vertex), VK_VERTEX_INPUT_RATE_VERTEX};
        // The first number of each entry is the shader's input location. The x, u and mode entries
        // each read two floats from the named field on, so the float after it in Vertex must
        // follow directly. The colour is four bytes scaled to 0..1, so 255 reads as 1.0.
        std::array<VkVertexInputAttributeDescription, 4> const attributes{{
            {0, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(Vertex, x)},
            {1, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(Vertex, u)},
            {2, 0, VK_FORMAT_R8G8B8A8_UNORM, offsetof(Vertex, colour)},
            {3, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(Vertex, mode)},
        }};
        VkPipelineVertexInputStateCreateInfo vertexInput{};
        vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
        vertexInput.vertexBindingDescriptionCount = 1;
        vertexInput.pVertexBindingDescriptions = &binding;
        vertexInput.vertexAttributeDescriptionCount = static_cast<std::uint32_t>(attributes.size());
        vertexInput.pVertexAttributeDescriptions = attributes.data();
        VkPipelineInputAssemblyStateCreateInfo assembly{};
        assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
        assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
        // Only the counts are given, because viewport and scissor are dynamic state. They must be
        // set in the command buffer before a draw.
        VkPipelineViewportStateCreateInfo viewport{};
        viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
        viewport.viewportCount = 1;
        viewport.scissorCount = 1;
        VkPipelineRasterizationStateCreateInfo raster{};
        raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
        raster.polygonMode = VK_POLYGON_MODE_FILL;
        // Without culling a triangle shows whichever way it is wound, so lists may mix both
        // orders.
        raster.cullMode = VK_CULL_MODE_NONE;
        raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
        raster.lineWidth = 1.0f;
        VkPipelineMultisampleStateCreateInfo multisample{};
        multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
        multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
        VkPipelineColorBlendAttachmentState blend{};
        blend.blendEnable = VK_TRUE;
        // Expects colours already multiplied by their alpha. Half-transparent red arrives as (0.5,
        // 0, 0, 0.5); over opaque white the result is (1, 0.5, 0.5, 1). A colour not multiplied
        // beforehand would come out too bright.
        blend.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
        blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.colorBlendOp = VK_BLEND_OP_ADD;
        blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
        blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.alphaBlendOp = VK_BLEND_OP_ADD;
        blend.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                               VK_COLOR_COMPONENT_A_BIT;
        VkPipelineColorBlendStateCreateInfo blending{};
        blending.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
        blending.attachmentCount = 1;
        blending.pAttachments = &blend;
        std::array<VkDynamicState, 2> const dynamicStates{VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
        VkPipelineDynamicStateCreateInfo dynamic{};
        dynamic.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
        dynamic.dynamicStateCount = static_cast<std::uint32_t>(dynamicStates.size());
        dynamic.pDynamicStates = dynamicStates.data();
        // Stands in for a render pass: with dynamic rendering the pipeline only needs the
        // attachment's format, which must equal that of the image view it draws to.
        VkPipelineRenderingCreateInfo rendering{};
        rendering.sType = VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO;
        rendering.colorAttachmentCount = 1;
        rendering.pColorAttachmentFormats = &surfaceFormat_.format;

        VkGraphicsPipelineCreateInfo ci{};
        ci.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
        ci.pNext = &rendering;
        ci.stageCount = static_cast<std::uint32_t>(stages.size());
        ci.pStages = stages.data();
        ci.pVertexInputState = &vertexInput;
        ci.pInputAssemblyState = &assembly;
        ci.pViewportState = &viewport;
        ci.pRasterizationState = &raster;
        ci.pMultisampleState = &multisample;
        ci.pColorBlendState = &blending;
        ci.pDynamicState = &dynamic;
        ci.layout = pipelineLayout_;
        // The create info holds pointers to the structures above, so all of them must stay alive
        // until this call returns.
        checkVk(vkCreateGraphicsPipelines(device_, VK_NULL_HANDLE, 1, &ci, nullptr, &pipeline_),
                "vkCreateGraphicsPipelines");
    } catch (...) {
        // Releases the modules before the exception goes on; nothing else keeps their handles. The
        // pipeline layout stays in its member for the destructor.
        destroyModules();
        throw;
    }
    // A finished pipeline no longer needs its shader modules.
    destroyModules();
}

// Also runs after a create that stopped half way, so handles are tested for null before they are
// destroyed. Anything made from the device goes before the device, and the instance goes last.
VulkanDevice::~VulkanDevice() {
    if (device_ != VK_NULL_HANDLE) {
        // The GPU may still be working on submitted frames, and destroying an object in use is not
        // allowed.
        vkDeviceWaitIdle(device_);
        for (Frame& f : frames_) {
            releaseRetired(f);
            destroyBuffer(f.buffer);
            if (f.fence != VK_NULL_HANDLE) vkDestroyFence(device_, f.fence, nullptr);
            if (f.imageAvailable != VK_NULL_HANDLE) vkDestroySemaphore(device_, f.imageAvailable, nullptr);
            // Destroying the pool frees the command buffer allocated from it, which is why f.cmd
            // has no call of its own.
            if (f.pool != VK_NULL_HANDLE) vkDestroyCommandPool(device_, f.pool, nullptr);
        }
        // Textures go while the device, the allocator and the descriptor pools still exist.
        textures_.clear([this](Texture const& texture) { destroyTextureNow(texture); });
        destroyBuffer(capture_);
        destroyKeptImage();
        // The views refer to images that the swapchain owns, so they go before it; the images
        // themselves go with the swapchain.
        destroySwapchainViews();
        if (swapchain_ != VK_NULL_HANDLE) vkDestroySwapchainKHR(device_, swapchain_, nullptr);
        if (pipeline_ != VK_NULL_HANDLE) vkDestroyPipeline(device_, pipeline_, nullptr);
        if (pipelineLayout_ != VK_NULL_HANDLE) vkDestroyPipelineLayout(device_, pipelineLayout_, nullptr);
        // Takes any sets still allocated from the pool with it. No null test is needed, as
        // addDescriptorPool stores a pool only after its creation succeeded.
        for (DescriptorPool const& pool : descriptorPools_) vkDestroyDescriptorPool(device_, pool.pool, nullptr);
        if (setLayout_ != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device_, setLayout_, nullptr);
        if (linearSampler_ != VK_NULL_HANDLE) vkDestroySampler(device_, linearSampler_, nullptr);
        if (nearestSampler_ != VK_NULL_HANDLE) vkDestroySampler(device_, nearestSampler_, nullptr);
        if (uploadFence_ != VK_NULL_HANDLE) vkDestroyFence(device_, uploadFence_, nullptr);
        if (uploadPool_ != VK_NULL_HANDLE) vkDestroyCommandPool(device_, uploadPool_, nullptr);
        // Comes after the buffers and images above and before the device it was created with.
        if (allocator_ != nullptr) destroyAllocator(allocator_);
        vkDestroyDevice(device_, nullptr);
    }
    // The surface must outlive the swapchain and go before the instance. It stands outside the
    // block above because it exists earlier than the device, and a failed GPU choice leaves it
    // without one.
    if (surface_ != VK_NULL_HANDLE) SDL_Vulkan_DestroySurface(instance_, surface_, nullptr);
    if (messenger_ != VK_NULL_HANDLE) vkDestroyDebugUtilsMessengerEXT(instance_, messenger_, nullptr);
    if (instance_ != VK_NULL_HANDLE) vkDestroyInstance(instance_, nullptr);
}

// Only notes the wish: the present mode is fixed when a swapchain is created, so the change marks
// it for replacement. Setting the current value again returns early and spares that work.
void VulkanDevice::setVsync(bool on) {
    if (on == vsync_) return;
    vsync_ = on;
    swapchainDirty_ = true;
}

// Hands the capture over and empties the member in one step, so a second call returns nothing
// until another capture is stored.
std::optional<Capture> VulkanDevice::takeCapture() { return std::exchange(pendingCapture_, std::nullopt); }

void VulkanDevice::waitIdle() {
    // Blocks until all work submitted to the device has finished; without a device there is
    // nothing to wait for.
    if (device_ != VK_NULL_HANDLE) vkDeviceWaitIdle(device_);
}

}  // namespace vastrel::gfx
